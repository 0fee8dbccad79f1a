// The shipped first scene and gameplay scene, booted as the host boots them, played through
// the flows of a board: start, wrong judgements, the revive offer, loss and win.
#include <gmock/gmock.h>

#include "GameplayBoot.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UILevelLabel.h"

namespace playtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using GameSystems::PlayerHealthSystem;

TEST_F(GameplayBootTest, ColdStartLoadsTheGameplaySceneTwiceAndPlaysTheFirstBoard) {
  BootToPlaying();

  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "scn_Gameplay");
  EXPECT_THAT(loadedScenes_, ElementsAre("scn_Entry", "scn_Gameplay", "scn_Gameplay"));
  EXPECT_THAT(enteredStates_, ElementsAre(GameState::None, GameState::Loading, GameState::Playing));
  EXPECT_EQ(LevelManager::LevelIndex(), 0);
  EXPECT_THAT(RootNames(), Contains("Board farm_3"));
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_FALSE(WinShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_FALSE(ReviveShown());
  EXPECT_TRUE(EmojiDragManager::DragEnabled());
  EXPECT_TRUE(GameSession::GameInitialize());
  // Entry's number functions read the level manager on every call.
  EXPECT_EQ(Solvane::Analytics::Analytics::LevelId(), 1);
  EXPECT_EQ(Solvane::Analytics::Analytics::GetLevelAttempt(1), 1);

  // The later copies of GameFlow leave the flow alone.
  engine::Engine::StepFrames(30);
  EXPECT_EQ(loadedScenes_.size(), 3u);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
}

TEST_F(GameplayBootTest, StoredProgressEntersACompositeLevelAtItsFirstSubLevel) {
  StoreProgress(3, 1);
  BootToPlaying();

  EXPECT_EQ(LevelManager::LevelIndex(), 3);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_THAT(RootNames(), Contains("Board travel_3"));
  EXPECT_EQ(Solvane::Analytics::Analytics::LevelId(), 4);
  EXPECT_EQ(Solvane::Analytics::Analytics::StepCount(), 1);
}

// The number of the last index is one past the largest int: shown and counted as such, while
// the stored index stays as it was.
TEST_F(GameplayBootTest, TheLastStoredLevelIndexShowsAndCountsTheNumberAfterIt) {
  StoreProgress(2147483647, 0);
  BootToPlaying();

  auto* label = engine::FindObjectOfType<UILevelLabel>();
  ASSERT_NE(label, nullptr);
  const auto* field = engine::TypeRegistry::TypeOf(*label)->FindField("_txtLevel");
  ASSERT_TRUE(field && field->HasAddress());
  const auto& text = *static_cast<engine::Ref<engine::TextLabel>*>(field->address(label));
  EXPECT_EQ(text->text(), "Level 2147483648");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mission_2147483648_attempt", 0), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("mission_-2147483648_attempt"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_INDEX", 0), 2147483647);
}

TEST_F(GameplayBootTest, EachWrongJudgementBreaksOneHeartAndTheLastOffersTheRevive) {
  BootToPlaying();

  Diagram::OnIncorrect.Invoke();
  Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 1);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  Diagram::OnIncorrect.Invoke();

  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 0);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Defeat);
  EXPECT_TRUE(ReviveShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_FALSE(EmojiDragManager::DragEnabled());
  EXPECT_TRUE(Popup().IsCountingDown());
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail"));
}

TEST_F(GameplayBootTest, RefusingTheReviveLosesTheLevelOnceAndAReplayStartsAfresh) {
  StoreProgress(3, 1);
  BootToPlaying();
  for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
  engine::Engine::Step();

  Popup()._refuseButton->Press();
  EXPECT_TRUE(LoseShown());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Defeat);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail", "LevelFailed(standard)"));
  StepUntil([] { return !UIManager::Instance()->_reviveScreen->activeSelf(); });
  EXPECT_FALSE(ReviveShown());

  // The lose screen's button replays the level with full lives and a new start report.
  Screens()._loseScreen->GetComponentInChildren<engine::Button>()->Press();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Loading);
  StepUntil([] { return GameManager::CurrentState() == GameState::Playing; });
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_FALSE(LoseShown());
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail", "LevelFailed(standard)", "LevelStarted"));
}

TEST_F(GameplayBootTest, TheCountdownRunsOutIntoALoss) {
  BootToPlaying();
  std::vector<int> ticks;
  UIRevive::OnTick.Add(engine::EventKey(), [&](int n) { ticks.push_back(n); });
  for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();

  StepUntil([] { return UIManager::Instance()->_loseScreen->activeSelf(); }, 6 * 60);
  EXPECT_THAT(ticks, ElementsAre(5, 4, 3, 2, 1, 0));
  EXPECT_TRUE(LoseShown());
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail", "LevelFailed(standard)"));
}

TEST_F(GameplayBootTest, AGrantedReviveSetsTheConfiguredLivesAndIsSpentForTheBoard) {
  // A single board past the first level, whose tutorial would already have revealed the hint.
  StoreProgress(1, 0);
  BootToPlaying();
  for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
  engine::Engine::Step();

  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  Popup()._reviveButton->Press();
  EXPECT_FALSE(Popup().IsCountingDown());
  Sdk::PublisherAdsSdk::FinishPlayingVideos();

  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), GameFlow::Instance()->GameConfig()->reviveSettings.amountLivesToReceive);
  EXPECT_FALSE(PlayerHealthSystem::IsDead());
  EXPECT_TRUE(GameSession::ReviveUsedThisRun());
  EXPECT_FALSE(GameSession::IsRevive());
  // The revive also reveals the hint for free, still reported as the hint booster.
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail", "LevelStepReviveUsed", "BoosterUsed(hint_booster)"));

  // The board's one revive is spent: the next defeat loses at once.
  for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Defeat);
  EXPECT_TRUE(LoseShown());
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail", "LevelStepReviveUsed", "BoosterUsed(hint_booster)",
                                             "LevelFailed(standard)"));
}

TEST_F(GameplayBootTest, PauseAndResumeOnlySwitchDragging) {
  BootToPlaying();
  GameFlow::Instance()->PauseGame();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  EXPECT_FALSE(EmojiDragManager::DragEnabled());

  GameFlow::Instance()->ResumeGame();
  EXPECT_TRUE(EmojiDragManager::DragEnabled());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  EXPECT_TRUE(recorder_->events.empty());
}

TEST_F(GameplayBootTest, WinningTheFirstSubLevelGoesStraightOnToTheNextWithTheSameLives) {
  StoreProgress(3, 0);
  BootToPlaying();
  Diagram::OnIncorrect.Invoke();

  GameManager::ChangeState(GameState::Victory);
  // The nested load has already begun inside the Victory enter phase.
  EXPECT_EQ(GameManager::CurrentState(), GameState::Loading);
  EXPECT_FALSE(WinShown());
  StepUntil([] { return GameManager::CurrentState() == GameState::Playing; });

  EXPECT_EQ(LevelManager::SubLevelIndex(), 1);
  EXPECT_THAT(RootNames(), Contains("Board sky_3"));
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 2);
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStep"));

  // The last sub-level finishes the level and waits on the win screen.
  GameManager::ChangeState(GameState::Victory);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Victory);
  EXPECT_TRUE(WinShown());
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStep", "LevelStep", "LevelCompleted"));
  EXPECT_EQ(LevelManager::LevelIndex(), 4);
}

TEST_F(GameplayBootTest, RestartFromThePauseReportsTheAbandonAndReplaysFromTheFirstSubLevel) {
  StoreProgress(3, 1);
  BootToPlaying();
  Diagram::OnIncorrect.Invoke();
  GameFlow::Instance()->PauseGame();
  size_t loadsBefore = loadedScenes_.size();

  GameFlow::Instance()->RestartLevel();
  // A second press while the restart runs starts nothing more.
  GameFlow::Instance()->RestartLevel();
  StepUntil([] { return GameManager::CurrentState() == GameState::Playing; });

  EXPECT_EQ(loadedScenes_.size() - loadsBefore, 2u);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_THAT(recorder_->events, ElementsAre("LevelAbandoned", "LevelStarted"));
}

}  // namespace
}  // namespace playtest
