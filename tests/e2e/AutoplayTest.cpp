// Every shipped level and every board played in-process through the pointer by the autoplayer:
// each level is won step by step and paid on its win screen, and every board is shown one wrong
// piece, which costs one life and flies back to the tray.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/Wallet.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/board/Diagram.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiFactory.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "support/Autoplayer.h"
#include "support/ShippedLevels.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using GameSystems::PlayerHealthSystem;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;
using testsupport::Autoplayer;
using testsupport::ShippedLevel;

const std::vector<ShippedLevel>& Levels() {
  static const std::vector<ShippedLevel> levels = testsupport::ReadShippedLevels();
  return levels;
}

// One analytics call as the stand-ins wrote it to the events file.
struct Logged {
  std::string sdk, name;
  nlohmann::json line;
};

class AutoplayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A clean run: nothing the game reports as wrong while it is played right.
    for (const auto& entry : log_.Entries())
      if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << "logged while playing: " << entry.message;
    player_.reset();
  }

  // Boots the game as a player who has reached `level` would find it.
  Autoplayer& Start(int level) {
    player_ = std::make_unique<Autoplayer>(Autoplayer::Options{dir_});
    Autoplayer::StoreProgress(level, 0);
    player_->Boot();
    return *player_;
  }

  // What the game has written to disk so far.
  nlohmann::json StoredPrefs() const {
    std::ifstream in(dir_ / "prefs.json");
    return nlohmann::json::parse(in)["entries"];
  }
  std::vector<Logged> LoggedEvents() const {
    std::vector<Logged> events;
    std::ifstream in(dir_ / "sdk_events.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = nlohmann::json::parse(line);
      const std::string sdk = json.value("sdk", "");
      const std::string name = sdk == "general" ? json.value("name", json.value("call", "")) : json.value("call", "");
      events.push_back({sdk, name, json});
    }
    return events;
  }

  static bool TutorialShown() {
    auto* tutorial = engine::FindObjectOfType<TutorialManager>();
    const engine::Transform* overlay = tutorial ? tutorial->transform()->Find("Tutorial") : nullptr;
    return overlay && overlay->gameObject()->activeSelf();
  }
  static bool WinShown() { return UIManager::Instance() && UIManager::Instance()->_winScreen->activeSelf(); }
  static std::string LabelText(const engine::GameObject* root, const std::string& name) {
    for (auto* label : root->GetComponentsInChildren<engine::TextLabel>(true))
      if (label->gameObject()->name() == name) return label->text();
    return "";
  }
  std::string Where() const { return player_ ? player_->BoardFile() : ""; }

  testsupport::TempDataFolder folder_{"autoplay"};
  const fs::path dir_ = folder_.path();
  engine::LogCapture log_;
  std::unique_ptr<Autoplayer> player_;
};

// The pictures of the pieces that the level at `levelIndex` puts in its (first) tray.
std::set<engine::Sprite*> PieceIcons(int levelIndex) {
  engine::Ref<Solvane::GameLoop::LevelDataBaseSO> level = LevelManager::LevelDataAt(levelIndex);
  if (auto composite = level.As<Solvane::GameLoop::CompositeLevelDataSO>()) level = composite->subLevels.front();
  std::set<engine::Sprite*> icons;
  if (const Diagram* board = level->levelPrefab->GetComponentInChildren<Diagram>(true))
    for (const auto& emoji : board->AvailableEmojis()) icons.insert(emoji->Icon().get());
  return icons;
}

// The win screen waits for the player: the next board's pieces are decoded in its frames, so the
// frame that shows that board has none left to make. A tap before they are all done ends that
// work with the scene, and the board decodes the rest as it shows them.
TEST_F(AutoplayTest, TheWinScreenDecodesTheNextBoardsPiecesWhileItWaits) {
  Autoplayer& player = Start(2);
  player.PlayLevelToWin();
  ASSERT_TRUE(WinShown());
  player.Step();
  player.TapButton(Autoplayer::FindButton(UIManager::Instance()->_winScreen.get(), "NextButton"));
  player.WaitUntilBoardReady();
  for (const auto& piece : EmojiFactory::GetAll()) EXPECT_TRUE(piece->Data()->Icon()->HasPixels());

  // Pieces that no level played so far has shown.
  std::set<engine::Sprite*> unseen = PieceIcons(4);
  for (int played : {2, 3})
    for (engine::Sprite* icon : PieceIcons(played)) unseen.erase(icon);
  ASSERT_FALSE(unseen.empty());
  player.PlayLevelToWin();
  ASSERT_TRUE(WinShown());
  player.Step(2 * static_cast<int>(unseen.size()) + 10);  // an emoji takes two frames
  for (engine::Sprite* icon : unseen) EXPECT_FALSE(icon->DecodeIfDue()) << icon->name() << " was left to the board";
}

// --- one case per level ---

class AutoplayLevel : public AutoplayTest, public ::testing::WithParamInterface<ShippedLevel> {};

TEST_P(AutoplayLevel, IsWonStepByStepStoredReportedAndPaid) {
  const ShippedLevel& level = GetParam();
  const int number = level.index + 1;
  Autoplayer& player = Start(level.index);
  const int coinsBefore = Solvane::Wallet::GetBalance("coin");

  for (size_t step = 0; step < level.boards.size(); ++step) {
    ASSERT_EQ(Where().substr(0, level.boards[step].size()), level.boards[step]) << "step " << step + 1;
    ASSERT_EQ(LevelManager::SubLevelIndex(), static_cast<int>(step));
    EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3) << Where();
    if (number == 1) {
      // The first level's tutorial covers each of its steps until the first drag.
      EXPECT_TRUE(TutorialShown()) << Where();
      const auto plan = player.SolutionPlan();
      player.Place({plan.front()});
      EXPECT_FALSE(TutorialShown()) << Where();
    } else {
      EXPECT_FALSE(TutorialShown()) << Where();
    }
    try {
      player.PlayBoardToWin();
    } catch (const Autoplayer::Failure& failure) {
      FAIL() << "cannot be won: " << failure.what();
    }
    if (step + 1 < level.boards.size()) {
      EXPECT_EQ(StoredPrefs()["SUB_LEVEL_INDEX"]["int"], static_cast<int>(step) + 1) << Where();
      EXPECT_FALSE(WinShown());
      player.WaitUntilBoardReady();
    }
  }

  // The win screen, the stored progress and the payout.
  ASSERT_TRUE(WinShown()) << Where();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Victory);
  EXPECT_EQ(LevelManager::LevelIndex(), number);
  EXPECT_EQ(StoredPrefs()["LEVEL_INDEX"]["int"], number);
  EXPECT_EQ(StoredPrefs()["SUB_LEVEL_INDEX"]["int"], 0);
  const engine::GameObject* win = UIManager::Instance()->_winScreen.get();
  const std::string paid = LabelText(win, "Rewarded");
  ASSERT_EQ(paid.rfind('x', 0), 0u) << paid;
  const int reward = std::stoi(paid.substr(1));
  EXPECT_GT(reward, 0);
  EXPECT_EQ(Solvane::Wallet::GetBalance("coin"), coinsBefore + reward);
  EXPECT_EQ(LabelText(win, "Balance"), std::to_string(coinsBefore + reward));

  // Both analytics stand-ins heard the start, every step and the completion, in that order.
  std::vector<std::string> general, publisher;
  for (const Logged& e : LoggedEvents()) (e.sdk == "general" ? general : publisher).push_back(e.name);
  std::vector<std::string> expectGeneral{"Initialize", "level_started"};
  std::vector<std::string> expectPublisher{"MissionStarted"};
  if (level.composite) {
    expectGeneral.insert(expectGeneral.end(), level.boards.size(), "level_step");
    expectPublisher.insert(expectPublisher.end(), level.boards.size(), "MissionStep");
  }
  expectGeneral.push_back("level_completed");
  expectPublisher.push_back("MissionCompleted");
  EXPECT_EQ(general, expectGeneral);
  EXPECT_EQ(publisher, expectPublisher);
  int step = 0;
  for (const Logged& e : LoggedEvents()) {
    if (e.name == "level_step") {
      EXPECT_EQ(e.line["parameters"]["step_count"], std::to_string(++step));
    } else if (e.sdk == "general" && e.name != "Initialize") {
      EXPECT_EQ(e.line["parameters"]["level_id"], std::to_string(number)) << e.line.dump();
    }
  }

  // The win screen's button, tapped where it shows, starts the next level with full lives.
  player.TapButton(Autoplayer::FindButton(win, "NextButton"));
  player.WaitUntilBoardReady();
  const ShippedLevel& next = Levels()[static_cast<size_t>(number) % Levels().size()];
  EXPECT_EQ(LevelManager::LevelIndex(), number);
  EXPECT_EQ(Where().substr(0, next.boards.front().size()), next.boards.front());
  EXPECT_FALSE(WinShown());
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_EQ(LoggedEvents().back().name, "MissionStarted");
}

std::string LevelName(const ::testing::TestParamInfo<ShippedLevel>& info) {
  return fmt::format("Level{:02d}", info.param.index + 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AutoplayLevel, ::testing::ValuesIn(Levels()), LevelName);

// --- one case per board ---

struct ShippedBoard {
  ShippedLevel level;
  size_t step = 0;
};

void PrintTo(const ShippedBoard& board, std::ostream* out) { *out << board.level.boards[board.step]; }

std::vector<ShippedBoard> Boards() {
  std::vector<ShippedBoard> boards;
  for (const ShippedLevel& level : Levels())
    for (size_t step = 0; step < level.boards.size(); ++step) boards.push_back({level, step});
  return boards;
}

class AutoplayBoard : public AutoplayTest, public ::testing::WithParamInterface<ShippedBoard> {};

TEST_P(AutoplayBoard, ItsHintIsBoughtAndAWrongPieceCostsOneLifeAndFliesBackToTheTray) {
  const ShippedBoard& board = GetParam();
  Autoplayer& player = Start(board.level.index);
  std::vector<engine::Ref<Emoji>> wrong, right;
  try {
    for (size_t step = 0; step < board.step; ++step) {
      player.PlayBoardToWin();
      player.WaitUntilBoardReady();
    }
    const std::string& file = board.level.boards[board.step];
    ASSERT_EQ(Where().substr(0, file.size()), file);
    ASSERT_EQ(PlayerHealthSystem::CurrentHealth(), 3);

    // The hint: free with the first level's tutorial, bought with coins elsewhere; either way
    // typed out in full, in no more than the two lines its place on the board has room for.
    const int coins = Solvane::Wallet::GetBalance("coin");
    if (board.level.index == 0) {
      const engine::TextLabel* label = player.HintLabel();
      player.StepUntil([&] { return label->maxVisibleCharacters() >= label->characterCount(); }, 300);
      EXPECT_EQ(Solvane::Wallet::GetBalance("coin"), coins);
    } else {
      player.BuyHintWithCoins();
      EXPECT_EQ(Solvane::Wallet::GetBalance("coin"), coins - 50);
    }
    engine::TextLabel* hint = player.HintLabel();
    // Laid out as it is drawn now, at the board's full size (the tutorial's reveal lays it out
    // while the board is still scaling in).
    hint->ForceMeshUpdate();
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(hint->text().rfind("<sprite index=0> ", 0), 0u);
    EXPECT_EQ(hint->maxVisibleCharacters(), hint->characterCount());
    EXPECT_LE(hint->lineCount(), 2) << hint->text();
    player.WaitUntilBoardReady();

    const auto plan = player.OneWrongPlan();
    for (const auto& p : plan) (p.slot->AcceptsEmoji(p.piece.get()) ? right : wrong).push_back(p.piece);
    ASSERT_FALSE(wrong.empty());
    player.Place(plan);
  } catch (const Autoplayer::Failure& failure) {
    FAIL() << failure.what();
  }
  ASSERT_TRUE(player.StepUntil([&] { return player.IncorrectJudgements() > 0; }, 120)) << Where();
  player.StepUntil(
      [&] {
        const auto pieces = player.Pieces();
        return !player.Board()->IsChecking() &&
               std::none_of(pieces.begin(), pieces.end(), [](Emoji* p) { return p->IsReturning(); });
      },
      240);

  EXPECT_EQ(player.IncorrectJudgements(), 1) << Where();
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 2) << Where();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing) << Where();
  for (const auto& piece : wrong) {
    EXPECT_FALSE(piece->IsPlaced()) << player.Describe(piece.get()) << " on " << Where();
    EXPECT_EQ(piece->transform()->position(), piece->StartPosition())
        << player.Describe(piece.get()) << " on " << Where();
    EXPECT_EQ(piece->transform()->parent(), EmojiFactory::Parent()) << player.Describe(piece.get());
  }
  for (const auto& piece : right) EXPECT_TRUE(piece->IsPlaced()) << player.Describe(piece.get()) << " on " << Where();

  // The mistake mended, the same board is still won, at no further cost.
  try {
    player.PlayBoardToWin();
  } catch (const Autoplayer::Failure& failure) {
    FAIL() << "cannot be won after a mistake: " << failure.what();
  }
  EXPECT_EQ(player.IncorrectJudgements(), 1);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 2);
}

std::string BoardName(const ::testing::TestParamInfo<ShippedBoard>& info) {
  const ShippedBoard& b = info.param;
  return b.level.composite ? fmt::format("Level{:02d}Step{}", b.level.index + 1, b.step + 1)
                           : fmt::format("Level{:02d}", b.level.index + 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AutoplayBoard, ::testing::ValuesIn(Boards()), BoardName);

}  // namespace
