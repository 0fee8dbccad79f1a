// The level flow over a catalogue made in code: where a retry and a restart start, the level
// numbers of LoadLevel, the revive of each sub-level, the music across a sub-level reload, and
// what the first scene sets up.
#include <gmock/gmock.h>

#include <algorithm>

#include "PlayFlow.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "game/analytics/GeneralAnalyticsIntegration.h"
#include "game/analytics/MarroAnalyticsIntegration.h"

namespace playtest {
namespace {

using ::testing::ElementsAre;
using GameSystems::PlayerHealthSystem;

class LevelFlowTest : public PlayFlowTest {
 protected:
  // Wins the current sub-level and waits for the next one to play.
  void WinSubLevel() {
    WinBoard();
    ASSERT_EQ(GameManager::CurrentState(), GameState::Loading);
    AwaitPlaying();
  }
  // From the first board of the composite at entry 0 on to its second, one life down there.
  void PlayOnToTheSecondSubLevel() {
    MakeCatalog(0, 3);
    BootInto(0);
    WinSubLevel();
    ASSERT_EQ(LevelManager::SubLevelIndex(), 1);
    Diagram::OnIncorrect.Invoke();
    ASSERT_EQ(PlayerHealthSystem::CurrentHealth(), 2);
    recorder_->events.clear();
  }
};

// Losing on a later sub-level rewinds the level in memory: the retry starts it from its first
// sub-level, with full lives and a new level start.
TEST_F(LevelFlowTest, ARetryAfterALossOnALaterSubLevelStartsFromTheFirstSubLevel) {
  PlayOnToTheSecondSubLevel();
  Diagram::OnIncorrect.Invoke();
  Diagram::OnIncorrect.Invoke();
  RefuseRevive();
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SUB_LEVEL_INDEX", -1), 1) << "the rewind is not stored";

  Screens()._loseScreen->GetComponentInChildren<engine::Button>()->Press();
  AwaitPlaying();
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStepSoftFail", "LevelFailed(standard)", "LevelStarted"));
}

// A restart from the pause on a later sub-level reports the abandon, then starts the level from
// its first sub-level with full lives.
TEST_F(LevelFlowTest, ARestartOnALaterSubLevelStartsFromTheFirstSubLevel) {
  PlayOnToTheSecondSubLevel();
  GameFlow::Instance()->PauseGame();
  std::vector<std::int64_t> stepAtAbandon;
  struct AbandonProbe : RecordingProvider {
    std::vector<std::int64_t>* steps = nullptr;
    void LevelAbandoned() override { steps->push_back(Solvane::Analytics::Analytics::StepCount()); }
  };
  auto probe = std::make_shared<AbandonProbe>();
  probe->steps = &stepAtAbandon;
  Solvane::Analytics::Analytics::RegisterProvider(probe);

  GameFlow::Instance()->RestartLevel();
  AwaitPlaying();
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_THAT(recorder_->events, ElementsAre("LevelAbandoned", "LevelStarted"));
  EXPECT_THAT(stepAtAbandon, ElementsAre(2)) << "the abandon names the sub-level it left";
}

// The revive is spent per board: used on the first sub-level, it is offered again on the next.
TEST_F(LevelFlowTest, TheReviveIsOfferedAgainOnTheNextSubLevel) {
  MakeCatalog(0, 2);
  BootInto(0);
  LoseAllLives();
  Frames(1);
  GrantRevive();
  ASSERT_TRUE(GameSession::ReviveUsedThisRun());
  const int revived = PlayerHealthSystem::CurrentHealth();

  WinSubLevel();
  EXPECT_EQ(LevelManager::SubLevelIndex(), 1);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), revived) << "the lives carry over";
  EXPECT_FALSE(GameSession::ReviveUsedThisRun());
  for (int i = 0; i < revived; ++i) Diagram::OnIncorrect.Invoke();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Defeat);
  EXPECT_TRUE(ReviveShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_THAT(recorder_->events, ElementsAre("LevelStarted", "LevelStepSoftFail", "LevelStepReviveUsed", "LevelStep",
                                             "LevelStepSoftFail"));

  // Spent again and the level won: the win itself clears the spent revive.
  Frames(1);
  GrantRevive();
  ASSERT_TRUE(GameSession::ReviveUsedThisRun());
  WinBoard();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Victory);
  EXPECT_FALSE(GameSession::ReviveUsedThisRun());
  EXPECT_FALSE(GameSession::IsRevive());
}

// A restart after a revive on a later sub-level is a fresh start of the level: its first
// sub-level, full lives rather than the revive's, a board start rather than the revive's
// return, and the revive offered again.
TEST_F(LevelFlowTest, ARestartAfterAReviveOnALaterSubLevelStartsTheLevelAfresh) {
  PlayOnToTheSecondSubLevel();
  Diagram::OnIncorrect.Invoke();
  Diagram::OnIncorrect.Invoke();
  Frames(1);
  GrantRevive();
  ASSERT_TRUE(GameSession::ReviveUsedThisRun());
  ASSERT_EQ(PlayerHealthSystem::CurrentHealth(), 1) << "the shipped configuration's revive";
  Frames(2);
  GameFlow::Instance()->PauseGame();
  ClearJournal();

  GameFlow::Instance()->RestartLevel();
  AwaitPlaying();
  Frames(2);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), 3);
  EXPECT_FALSE(PlayerHealthSystem::IsDead());
  EXPECT_FALSE(GameSession::IsRevive());
  EXPECT_FALSE(GameSession::ReviveUsedThisRun());
  EXPECT_THAT(journal, ElementsAre("enter Playing", "haptic MediumImpact"));
  EXPECT_THAT(recorder_->events,
              ElementsAre("LevelStepSoftFail", "LevelStepReviveUsed", "LevelAbandoned", "LevelStarted"));

  LoseAllLives();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Defeat);
  EXPECT_TRUE(ReviveShown());
  EXPECT_FALSE(LoseShown());
}

// The music keeps playing through a sub-level's scene reload: it is not started again.
TEST_F(LevelFlowTest, TheMusicRunsOnAcrossASubLevelReload) {
  MakeCatalog(0, 3);
  BootInto(0);
  ASSERT_EQ(std::count(journal.begin(), journal.end(), "music MUSIC_MAIN"), 1);
  const engine::AudioSource* source = Sound::MusicSource().get();
  WinSubLevel();
  WinSubLevel();
  Seconds(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "music MUSIC_MAIN"), 1);
  EXPECT_EQ(Sound::MusicSource().get(), source);
  EXPECT_TRUE(Sound::MusicSource()->isPlaying());
  EXPECT_EQ(Music(), 1.0f);
}

// LoadLevel with a level number loads index number − 1 from its start; numbers below 2 load
// the first level.
TEST_F(LevelFlowTest, LoadLevelByNumberLoadsTheIndexBeforeItFromItsStart) {
  MakeCatalog(11, 2);
  BootInto(0);
  struct Case {
    int number;
    int index;
  };
  for (const Case c : {Case{12, 11}, Case{12, 11}, Case{1, 0}, Case{5, 4}, Case{0, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.number);
    recorder_->events.clear();
    GameFlow::Instance()->LoadLevel(c.number);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Loading);
    AwaitPlaying();
    EXPECT_EQ(LevelManager::LevelIndex(), c.index);
    if (c.index == 11) {
      EXPECT_EQ(LevelManager::SubLevelIndex(), 0) << "the composite from its first sub-level";
    }
    EXPECT_THAT(recorder_->events, ElementsAre("LevelStarted"));
    if (c.index == 11) WinSubLevel();  // on at its second sub-level, which the next load leaves
  }
}

// The first scene keeps the screen awake, turns vertical sync off, asks for 60 frames a second
// and registers the general service's provider before the publisher's.
TEST_F(LevelFlowTest, TheFirstSceneSetsTheFrameSettingsAndRegistersBothProvidersInOrder) {
  ASSERT_FALSE(engine::Application::neverSleep());
  ASSERT_NE(engine::Application::vSyncCount(), 0);
  MakeCatalog(1, 0);
  BootInto(0);
  EXPECT_TRUE(engine::Application::neverSleep());
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  const auto& providers = Solvane::Analytics::Analytics::Providers();
  ASSERT_EQ(providers.size(), 3u) << "the two of the first scene, then the test's recorder";
  EXPECT_TRUE(std::dynamic_pointer_cast<GeneralAnalyticsIntegration>(providers[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<Solvane::Analytics::MarroAnalyticsIntegration>(providers[1]));
}

}  // namespace
}  // namespace playtest
