// The shipped revive popup's open and close feedback: it animates in, and Close hides the
// screen only once the close sequence's total duration has passed in game time, held by a
// stopped clock and carried through a reload of the scene.
#include <gmock/gmock.h>

#include "GameplayBoot.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "sdk/ads/PublisherAdsSdk.h"

namespace playtest {
namespace {

using engine::Vector3;

class RevivePopupFeedbackTest : public GameplayBootTest {
 protected:
  void TearDown() override {
    engine::Time::setTimeScale(1);
    GameplayBootTest::TearDown();
  }
  // Loses the board's last life, which opens the revive offer.
  void OfferTheRevive() {
    BootToPlaying();
    for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
    ASSERT_TRUE(ReviveShown());
  }
  static engine::Transform* Panel() { return Screens()._reviveScreen->transform()->Find("Panel"); }
  static engine::Transform* Part(const char* name) { return Panel()->Find(name); }
  static float DimAlpha() { return Screens()._reviveScreen->GetComponent<engine::UIImage>()->color().a; }
  // Frames stepped until the revive screen is hidden.
  static int FramesUntilHidden(int max = 120) {
    int frames = 0;
    while (ReviveShown() && frames < max) {
      engine::Engine::Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(RevivePopupFeedbackTest, OpeningAnimatesInAndTheScreenHidesOnlyAfterTheCloseFeedback) {
  OfferTheRevive();
  UIRevive& popup = Popup();
  EXPECT_FLOAT_EQ(popup._openPopupFeedback->TotalDuration(), 0.45f);
  EXPECT_FLOAT_EQ(popup._closePopupFeedback->TotalDuration(), 0.3f);
  EXPECT_TRUE(popup._openPopupFeedback->IsPlaying());
  EXPECT_EQ(Panel()->localScale(), Vector3(0, 0, 1));
  EXPECT_EQ(Part("RefuseContainer")->localScale(), Vector3(0, 0, 1));
  EXPECT_FLOAT_EQ(DimAlpha(), 0.0f);

  engine::Engine::StepFrames(26);
  EXPECT_TRUE(popup._openPopupFeedback->IsPlaying());
  engine::Engine::Step();  // 0.45 s
  EXPECT_FALSE(popup._openPopupFeedback->IsPlaying());
  EXPECT_EQ(Panel()->localScale(), Vector3::one);
  EXPECT_EQ(Part("RefuseContainer")->localScale(), Vector3::one);
  EXPECT_NEAR(DimAlpha(), 0.69f, 1e-5f);

  popup._refuseButton->Press();
  EXPECT_TRUE(LoseShown());
  EXPECT_TRUE(popup._closePopupFeedback->IsPlaying());
  // 0.3 s at 60 frames a second.
  EXPECT_EQ(FramesUntilHidden(), 18);
  EXPECT_LT(Panel()->localScale().x, 0.05f);
  EXPECT_LT(DimAlpha(), 0.05f);
}

TEST_F(RevivePopupFeedbackTest, AStoppedClockHoldsTheClosingScreen) {
  OfferTheRevive();
  engine::Engine::StepFrames(30);
  Popup()._refuseButton->Press();
  engine::Engine::StepFrames(10);
  const float dim = DimAlpha();

  engine::Time::setTimeScale(0);
  engine::Engine::StepFrames(300);
  EXPECT_TRUE(ReviveShown());
  EXPECT_FLOAT_EQ(DimAlpha(), dim);
  engine::Time::setTimeScale(1);
  EXPECT_EQ(FramesUntilHidden(), 8);
}

TEST_F(RevivePopupFeedbackTest, AReloadDuringTheCloseStillHidesTheNewScenesReviveScreenOnTime) {
  OfferTheRevive();
  Popup()._refuseButton->Press();
  engine::Engine::StepFrames(2);
  UIManager* before = UIManager::Instance().get();
  // The lose screen's retry reloads the scene while the popup is closing.
  Screens()._loseScreen->GetComponentInChildren<engine::Button>()->Press();
  int frames = 2;
  while (UIManager::Instance().get() == before && frames < 12) {
    engine::Engine::Step();
    ++frames;
  }
  ASSERT_NE(UIManager::Instance().get(), before);
  // The new scene's screen, shown now, is the one the finished wait hides.
  Screens().ShowReviveScreen();
  engine::Engine::StepFrames(17 - frames);
  EXPECT_TRUE(ReviveShown());
  engine::Engine::Step();
  EXPECT_FALSE(ReviveShown());
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RevivePopupFeedbackTest, AClosingPopupTakesNoSecondChoice) {
  OfferTheRevive();
  Popup()._refuseButton->Press();
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  Popup()._reviveButton->Press();
  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Defeat);
  EXPECT_THAT(recorder_->events, ::testing::ElementsAre("LevelStepSoftFail", "LevelFailed(standard)"));
  EXPECT_EQ(FramesUntilHidden(), 18);
}

TEST_F(RevivePopupFeedbackTest, ARevivedBoardCannotBeLostFromTheClosingPopup) {
  OfferTheRevive();
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  Popup()._reviveButton->Press();
  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  ASSERT_EQ(GameManager::CurrentState(), GameState::Playing);
  Popup()._refuseButton->Press();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  EXPECT_FALSE(LoseShown());
  EXPECT_EQ(FramesUntilHidden(), 18);
}

}  // namespace
}  // namespace playtest
