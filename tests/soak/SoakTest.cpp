// One process plays level after level of the shipped game with the autoplayer, the way a long
// session would go: mostly wins, now and then a lost board with the revive taken or refused, a
// second loss after a revive, a restart from the settings, the switches flipped. At the start of
// every level it reads from the engine what is alive (objects, scene records, textures, audio
// sources and buffers, tasks, delayed calls, routines, tweens) and the heap in use: a level played again
// must leave no more behind than its last visit did, the heap after the first fifty levels may
// grow by 1 MB at most, and nothing is logged as an error.
//
// SOAK_LEVELS sets how many levels are played (CI: 100, fewer under the sanitizers), SOAK_SEED
// the seed that picks each level's course; SOAK_TRACE=1 prints what each level start reads.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tasks/DelayedCalls.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettings.h"
#include "support/Autoplayer.h"
#include "support/Env.h"

#if defined(TESTSUPPORT_ASAN)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

namespace fs = std::filesystem;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;
using testsupport::Autoplayer;
using testsupport::EnvInt;

#if defined(TESTSUPPORT_ASAN)
constexpr int kDefaultLevels = 70;
#else
constexpr int kDefaultLevels = 100;
#endif
constexpr int kWarmUpLevels = 50;
constexpr double kAllowedGrowth = 1024 * 1024;

size_t HeapInUse() {
#if defined(TESTSUPPORT_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// What the engine holds alive, by kind.
using Counts = std::map<std::string, int64_t>;

Counts ReadCounts() {
  return {
      {"objects", engine::Object::LiveCount()},
      {"scene records", static_cast<int64_t>(engine::SceneManager::RecordCount())},
      {"textures", static_cast<int64_t>(engine::Engine::GetPlatform()->Renderer().LiveTextureCount())},
      {"audio sources", static_cast<int64_t>(engine::AudioDevice::SourceCount())},
      {"audio buffers", static_cast<int64_t>(engine::AudioDevice::BufferCount())},
      {"suspended tasks", static_cast<int64_t>(engine::TaskScheduler::SuspendedTaskCount())},
      {"waiting tasks", static_cast<int64_t>(engine::TaskScheduler::WaitingCount())},
      {"delayed calls", static_cast<int64_t>(engine::DelayedCalls::PendingCount())},
      {"routines", static_cast<int64_t>(engine::Routines::RunningCount())},
      {"tweens", static_cast<int64_t>(engine::Tweens::ActiveCount())},
  };
}

// How a level is played before it is won.
enum class Course { Win, Switches, Restart, LoseAndRevive, LoseAndRefuse, LoseTwice };

const char* Name(Course c) {
  switch (c) {
    case Course::Win: return "win";
    case Course::Switches: return "switches";
    case Course::Restart: return "restart";
    case Course::LoseAndRevive: return "revive";
    case Course::LoseAndRefuse: return "refuse";
    case Course::LoseTwice: return "lose twice";
  }
  return "?";
}

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / fmt::format("soak-{}", ::getpid());
    fs::remove_all(dir_);
    sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
      if (entry.level != engine::LogLevel::Error) return;
      if (errors_.size() < 20)
        errors_.push_back(fmt::format("level {}: {}", played_ + 1, entry.message));
    });
    // A device nobody listens to, rendered a frame's worth at a time: voices play and end as
    // they would on a phone.
    ASSERT_TRUE(engine::AudioDevice::OpenLoopback(kRate, 2));
    player_ = std::make_unique<Autoplayer>(Autoplayer::Options{dir_ / "data"});
    player_->Recording().SetKeep(false);  // the harness's own memory stays flat
    watcher_ = player_->OnEveryFrame([this] {
      engine::AudioDevice::RenderLoopback(kRate / 60);
      // Every board is drawn once it has come in, so that its pieces have their textures.
      const auto& transitions = player_->Transitions();
      if (transitions.size() != transitionsSeen_) {
        transitionsSeen_ = transitions.size();
        if (transitions.back().to == GameState::Playing) drawAt_ = player_->Frame() + 60;
      }
      if (player_->Frame() == drawAt_) Draw();
    });
  }
  void TearDown() override {
    player_.reset();
    engine::AudioDevice::Close();
    engine::Log::RemoveSink(sink_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  static void Draw() { engine::WorldRenderer::Draw(engine::Engine::GetPlatform()->Renderer()); }

  engine::Button* Shown(const std::string& name) const {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
      if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b;
    throw Autoplayer::Failure(fmt::format("no {} on the screen", name));
  }
  // Taps and lets the press animation and what it starts run. Drawing every frame would cost
  // too much; a frame drawn after each press and once each board has come in, at the same moment
  // of the same course every time, gives what is on the screen its textures without making the
  // counts depend on timing.
  void Press(engine::Button* button) {
    player_->TapButton(button);
    player_->Step(30);
    Draw();
  }
  void Press(const std::string& name) { Press(Shown(name)); }

  UISettings* OpenSettings() {
    Press("SettingsButton");
    if (!player_->StepUntil([this] { return player_->SettingsShown(); }, 120))
      throw Autoplayer::Failure("the settings did not open");
    return engine::FindObjectOfType<UISettings>(true);
  }

  // Wrong boards until the game is lost: the revive offer or, with the revive spent, the loss.
  void LoseBoard() {
    for (int wrong = 0; wrong < 10; ++wrong) {
      player_->WaitUntilBoardReady();
      const int before = player_->IncorrectJudgements();
      player_->Place(player_->OneWrongPlan());
      if (!player_->StepUntil([&] { return player_->IncorrectJudgements() > before; }, 300))
        throw Autoplayer::Failure("a wrong board was never judged");
      player_->StepUntil(
          [this] {
            if (player_->ReviveScreenShown() || player_->LoseScreenShown()) return true;
            const auto pieces = player_->Pieces();
            return std::none_of(pieces.begin(), pieces.end(), [](const Emoji* p) { return p->IsReturning(); });
          },
          300);
      if (player_->ReviveScreenShown() || player_->LoseScreenShown()) {
        ++tally_["boards lost"];
        return;
      }
    }
    throw Autoplayer::Failure("ten wrong boards and the game is not lost");
  }

  // The revive offer once it has come in, as a player sees it before choosing.
  void WaitForReviveOffer() {
    if (!player_->StepUntil([this] { return player_->ReviveScreenShown(); }, 120))
      throw Autoplayer::Failure("no revive offered");
    player_->Step(60);
  }

  void Revive() {
    WaitForReviveOffer();
    Press(player_->FindButton(UIManager::Instance()->_reviveScreen.get(), "ReviveButton"));
    player_->StepUntil([this] { return !player_->VideoShown(); }, 2000);
    player_->WaitUntilBoardReady();
    if (GameSystems::PlayerHealthSystem::CurrentHealth() <= 0) throw Autoplayer::Failure("revived without lives");
    ++tally_["revives"];
  }

  void Play(Course course) {
    switch (course) {
      case Course::Win: break;
      case Course::Switches: {
        UISettings* settings = OpenSettings();
        for (UIToggleButton* toggle : {settings->toggleMusic.get(), settings->toggleSFX.get(),
                                       settings->toggleHaptic.get()})
          if (Chance(0.6)) {
            Press(toggle->GetComponent<engine::Button>());
            ++tally_["toggles pressed"];
          }
        Press(player_->FindButton(settings->gameObject(), "CloseButton"));
        break;
      }
      case Course::Restart: {
        if (Chance(0.5)) player_->PlayBoardToWin();  // a composite level restarts from its first step
        if (player_->WinScreenShown()) return;
        UISettings* settings = OpenSettings();
        Press(player_->FindButton(settings->gameObject(), "RestartButton"));
        ++tally_["restarts"];
        break;
      }
      case Course::LoseAndRevive:
        LoseBoard();
        Revive();
        break;
      case Course::LoseAndRefuse:
        LoseBoard();
        WaitForReviveOffer();
        Press(player_->FindButton(UIManager::Instance()->_reviveScreen.get(), "RefuseButton"));
        if (!player_->StepUntil([this] { return player_->LoseScreenShown(); }, 300))
          throw Autoplayer::Failure("refusing the revive did not lose the level");
        ++tally_["revives refused"];
        ++tally_["levels lost"];
        Press(player_->FindButton(UIManager::Instance()->_loseScreen.get(), "RetryButton"));
        break;
      case Course::LoseTwice:
        LoseBoard();
        Revive();
        LoseBoard();
        if (!player_->StepUntil([this] { return player_->LoseScreenShown(); }, 300))
          throw Autoplayer::Failure("a second loss after the revive did not lose the level");
        ++tally_["levels lost"];
        Press(player_->FindButton(UIManager::Instance()->_loseScreen.get(), "RetryButton"));
        break;
    }
    player_->PlayOnToWin();
  }

  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  static constexpr int kRate = 22050;
  fs::path dir_;
  std::unique_ptr<Autoplayer> player_;
  std::vector<std::string> errors_;
  std::map<std::string, int> tally_;  // what the session did, for the summary
  std::mt19937 random_;
  int sink_ = 0;
  int watcher_ = 0;
  size_t transitionsSeen_ = 0;
  int drawAt_ = -1;
  int played_ = 0;
};

TEST_F(Soak, AThousandLevelsLeaveNothingBehind) {
  const int levels = EnvInt("SOAK_LEVELS", kDefaultLevels);
  const bool trace = EnvInt("SOAK_TRACE", 0) != 0;  // a line per level
  random_.seed(static_cast<uint32_t>(EnvInt("SOAK_SEED", 1)));
  const Course courses[] = {Course::Win,           Course::Switches,      Course::Restart,
                            Course::LoseAndRevive, Course::LoseAndRefuse, Course::LoseTwice};
  std::discrete_distribution<int> pick({64, 8, 8, 8, 7, 5});
  std::map<Course, int> taken;
  std::map<int, Counts> lastVisit;  // by catalogue index
  std::vector<std::string> leftBehind;
  size_t heapAfterWarmUp = 0, rssAfterWarmUp = 0, heapPeak = 0, rssPeak = 0;
  const auto started = std::chrono::steady_clock::now();

  try {
    player_->Boot();
    for (played_ = 0; played_ < levels; ++played_) {
      player_->WaitUntilBoardReady();
      // What the level start has begun (the board's entrance, the music's fade-in) runs out.
      player_->Step(150);
      // The harness's own record of the states is kept to one level, so that the heap figures
      // are the game's.
      player_->ForgetStates();
      transitionsSeen_ = 0;
      const int index = LevelManager::LevelIndex() % LevelManager::LevelCount();
      Draw();
      const Counts now = ReadCounts();
      // The first passes through the catalogue fill what is made on first use (clips, the
      // pieces' textures, the voices of the sound pools); from then on a level played again
      // holds no more.
      if (auto it = lastVisit.find(index); it != lastVisit.end() && played_ >= 2 * LevelManager::LevelCount()) {
        for (const auto& [kind, count] : now)
          if (count > it->second.at(kind) && leftBehind.size() < 20)
            leftBehind.push_back(fmt::format("level {} (catalogue {}), played again: {} {} where its last visit had {}",
                                             played_ + 1, index + 1, count, kind, it->second.at(kind)));
      }
      lastVisit[index] = now;
      const size_t heap = HeapInUse(), rss = ResidentBytes();
      if (played_ == kWarmUpLevels) heapAfterWarmUp = heap, rssAfterWarmUp = rss;
      if (played_ >= kWarmUpLevels) heapPeak = std::max(heapPeak, heap), rssPeak = std::max(rssPeak, rss);

      const Course course = courses[pick(random_)];
      ++taken[course];
      if (trace) {
        std::string line = fmt::format("level {} (catalogue {}, {}): heap {} rss {}", played_ + 1, index + 1,
                                       Name(course), heap, rss);
        for (const auto& [kind, count] : now) line += fmt::format(", {} {}", kind, count);
        std::cout << line << "\n";
      }
      try {
        Play(course);
      } catch (const Autoplayer::Failure& failure) {
        FAIL() << fmt::format("level {} ({}, {}): {}", played_ + 1, player_->BoardFile(), Name(course),
                              failure.what());
      }
      Press(player_->FindButton(UIManager::Instance()->_winScreen.get(), "NextButton"));
      ++tally_["levels won"];
    }
  } catch (const Autoplayer::Failure& failure) {
    FAIL() << fmt::format("level {}: {}", played_ + 1, failure.what());
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string courseCounts;
  for (const auto& [course, count] : taken) courseCounts += fmt::format(" {} {},", Name(course), count);
  std::cout << fmt::format("soak: {} levels in {:.1f} s, {} frames;{} {} wrong judgements\n", levels, seconds,
                           player_->Frame(), courseCounts, player_->IncorrectJudgements());
  std::string tally;
  for (const auto& [what, count] : tally_) tally += fmt::format("{}{} {}", tally.empty() ? "" : ", ", what, count);
  std::cout << "  " << tally << "\n";
  for (const auto& [kind, count] : ReadCounts()) std::cout << fmt::format("  {}: {}\n", kind, count);
  if (levels > kWarmUpLevels) {
    std::cout << fmt::format("  heap in use after level {}: {:.2f} MB, most after it {:.2f} MB (+{:.1f} KB)\n",
                             kWarmUpLevels, heapAfterWarmUp / 1048576.0, heapPeak / 1048576.0,
                             (static_cast<double>(heapPeak) - static_cast<double>(heapAfterWarmUp)) / 1024);
    std::cout << fmt::format("  resident after level {}: {:.2f} MB, most after it {:.2f} MB (+{:.1f} KB)\n",
                             kWarmUpLevels, rssAfterWarmUp / 1048576.0, rssPeak / 1048576.0,
                             (static_cast<double>(rssPeak) - static_cast<double>(rssAfterWarmUp)) / 1024);
    EXPECT_LE(static_cast<double>(heapPeak) - static_cast<double>(heapAfterWarmUp), kAllowedGrowth)
        << "the heap grows after the first " << kWarmUpLevels << " levels";
  }
  for (const std::string& line : leftBehind) ADD_FAILURE() << line;
  for (const std::string& line : errors_) ADD_FAILURE() << "error logged: " << line;
}

}  // namespace
