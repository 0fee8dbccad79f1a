// Every shipped board, each step of a composite level included, under a seeded storm of pointer
// input; afterwards nothing is logged as wrong, the state is one the transition table allows and
// its screens match it, every piece is in a slot, in the tray or returning, and the autoplayer
// still wins the level. A failing storm is written out as a replay folder for the host binary
// (see HostReplay.h), which the test replays at once to say whether the host sees the same.
//
// STORM_FRAMES sets the frames per board (CI: a few thousand, fewer under the sanitizers),
// STORM_SEED the base seed, STORM_REPLAYS the folder for failing storms and STORM_VERIFY_UP_TO
// the longest replay the test runs through the host itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/log/Log.h"
#include "game/ui/UIManager.h"
#include "support/Autoplayer.h"
#include "support/Env.h"
#include "support/ShippedLevels.h"
#include "support/Storm.h"
#include "storm/HostReplay.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Autoplayer;
using testsupport::EnvInt;
using testsupport::ShippedLevel;
using testsupport::Storm;

#if defined(TESTSUPPORT_ASAN)
constexpr int kDefaultFrames = 1000;
#else
constexpr int kDefaultFrames = 3000;
#endif

// The states and screens a storm reports as reached or not.
constexpr const char* kWatched[] = {
    "state Playing", "state Paused",  "state Victory",  "state Defeat",  "state Loading",     "screen win",
    "screen lose",   "screen revive", "screen settings", "screen hint popup", "screen video", "screen tutorial",
};

// A storm at least this long must have lost a board.
constexpr int kMustLoseWithin = 3000;

struct StormCase {
  ShippedLevel level;
  size_t step = 0;
  int ordinal = 0;  // the board's place in the catalogue, for its seed
};

void PrintTo(const StormCase& c, std::ostream* out) { *out << c.level.boards[c.step]; }

std::vector<StormCase> Cases() {
  std::vector<StormCase> cases;
  for (const ShippedLevel& level : testsupport::ReadShippedLevels())
    for (size_t step = 0; step < level.boards.size(); ++step)
      cases.push_back({level, step, static_cast<int>(cases.size())});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<StormCase>& info) {
  const StormCase& c = info.param;
  return c.level.composite ? fmt::format("Level{:02d}Step{}", c.level.index + 1, c.step + 1)
                           : fmt::format("Level{:02d}", c.level.index + 1);
}

// Every log line with the frame in which it was written.
struct FrameLine {
  int frame;
  std::string message;
};

class StormBoard : public ::testing::TestWithParam<StormCase> {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / fmt::format("storm-{}-{:08x}", ::getpid(), random());
    fs::create_directories(dir_);
    sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
      lines_.push_back({player_ ? player_->Frame() : 0, entry.message});
    });
  }
  void TearDown() override {
    player_.reset();
    engine::Log::RemoveSink(sink_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Boots at the case's level and plays its earlier steps; returns the prefs it started from.
  std::string StartAt(const StormCase& c) {
    player_ = std::make_unique<Autoplayer>(Autoplayer::Options{dir_ / "data"});
    Autoplayer::StoreProgress(c.level.index, 0);
    const std::string prefs = stormtest::ReadText(dir_ / "data" / "prefs.json");
    player_->Boot();
    for (size_t step = 0; step < c.step; ++step) {
      player_->PlayBoardToWin();
      player_->WaitUntilBoardReady();
    }
    return prefs;
  }

  std::vector<std::string> MessagesUpTo(int frame) const {
    std::vector<std::string> messages;
    for (const FrameLine& line : lines_)
      if (line.frame <= frame) messages.push_back(line.message);
    return messages;
  }

  // Writes the failing storm out and replays it with the host; what to tell the reader.
  std::string Replay(const Storm& storm, const std::string& startPrefs, const std::string& name) {
    const int frame = storm.Findings().front().frame;
    const fs::path root = std::getenv("STORM_REPLAYS") ? fs::path(std::getenv("STORM_REPLAYS"))
                                                       : fs::path(STORM_REPLAY_DIR);
    const fs::path replay = root / name;
    fs::remove_all(replay);
    stormtest::WriteReplay(replay, player_->Recording().Text(), startPrefs, frame, storm.Describe());
    const std::string command = fmt::format("replay: sh {}/replay.sh [path of emoji_puzzle]\n", replay.string());
    // The host draws every frame, some fifty times slower than the storm runs.
    if (frame > EnvInt("STORM_VERIFY_UP_TO", 20000))
      return command + fmt::format("(not replayed here: {} frames; STORM_VERIFY_UP_TO raises the limit)\n", frame);
    const stormtest::HostRun host = stormtest::RunHost(replay, dir_ / "host", frame);
    const bool sameStates =
        stormtest::StateLines(host.messages) == stormtest::StateLines(MessagesUpTo(frame));
    std::string seen;
    for (const auto& finding : storm.Findings()) {
      const size_t colon = finding.what.find("logged: ");
      if (colon == std::string::npos || finding.frame > frame) continue;
      const std::string message = finding.what.substr(colon + 8);
      const bool found = std::find(host.messages.begin(), host.messages.end(), message) != host.messages.end();
      seen += fmt::format("  the host {} \"{}\"\n", found ? "logs" : "does NOT log", message);
    }
    return command + fmt::format("the host binary replaying {} frames {} the same state changes\n{}", frame,
                                 sameStates ? "goes through" : "does NOT go through", seen);
  }

  fs::path dir_;
  std::unique_ptr<Autoplayer> player_;
  std::vector<FrameLine> lines_;
  engine::LogCapture mute_;
  int sink_ = 0;
};

TEST_P(StormBoard, LeavesEveryPieceInPlaceAndTheGameStillWinnable) {
  const StormCase& c = GetParam();
  const uint32_t seed = static_cast<uint32_t>(EnvInt("STORM_SEED", 1)) * 1000u + static_cast<uint32_t>(c.ordinal);
  const int frames = EnvInt("STORM_FRAMES", kDefaultFrames);
  std::string startPrefs;
  try {
    startPrefs = StartAt(c);
  } catch (const Autoplayer::Failure& failure) {
    FAIL() << "the board cannot be reached: " << failure.what();
  }
  Autoplayer& player = *player_;
  Storm storm(player, seed);
  storm.Run(frames);
  storm.Settle();
  storm.CheckAtRest();
  const int stormEnd = storm.Elapsed();  // what the autoplayer reaches afterwards is not the storm's
  {
    try {
      // A storm that won the level moves on to the next, which must be winnable as well.
      if (player.WinScreenShown())
        player.TapButton(Autoplayer::FindButton(UIManager::Instance()->_winScreen.get(), "NextButton"));
      player.PlayOnToWin();
    } catch (const Autoplayer::Failure& failure) {
      storm.Found(std::string("the autoplayer cannot win afterwards: ") + failure.what());
    }
  }
  std::string reached, missed;
  const auto reachedInStorm = [&](const std::string& what) {
    const auto it = storm.Reached().find(what);
    return it != storm.Reached().end() && it->second <= stormEnd;
  };
  for (const char* what : kWatched) {
    if (reachedInStorm(what))
      reached += fmt::format("{}{} ({})", reached.empty() ? "" : ", ", what, storm.Reached().at(what));
    else
      missed += fmt::format("{}{}", missed.empty() ? "" : ", ", what);
  }
  std::cout << fmt::format("storm seed {} on {}: {} frames, {} gestures, {} wrong judgements; reached (first frame) {}; "
                           "not reached: {}\n",
                           seed, c.level.boards[c.step], frames, storm.Gestures(), player.IncorrectJudgements(), reached,
                           missed.empty() ? "none" : missed);
  // The storm sets out to lose until it has; one as long as CI's that never did has lost its bias,
  // and the seed makes that the same on every run.
  if (frames >= kMustLoseWithin && !reachedInStorm("state Defeat") && !reachedInStorm("screen lose"))
    storm.Found(fmt::format("in {} frames the storm never lost the board: neither Defeat nor the lose screen", frames));
  if (storm.Failed()) {
    const std::string name = fmt::format("{}-seed{}", CaseName({c, 0}), seed);
    ADD_FAILURE() << "storm seed " << seed << " on " << c.level.boards[c.step] << ":\n"
                  << storm.Describe() << Replay(storm, startPrefs, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, StormBoard, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
