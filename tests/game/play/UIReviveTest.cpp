// The revive popup on a small scene of its own: the countdown, its floor, and a refused video.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataLayer.h"
#include "engine/runtime/EngineRuntime.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRevive.h"
#include "sdk/ads/PublisherAdsSdk.h"
#include "support/Statics.h"

namespace playtest {
namespace {

using ::testing::ElementsAre;

// Wires a popup and a screen manager by hand, then records what the popup's class-wide events
// report, so that tests can check the ticks in order and count declines and granted requests.
class UIReviveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    auto* managerObject = engine::GameObject::Create("UIManager");
    reviveScreen_ = engine::GameObject::Create("ReviveScreen");
    reviveScreen_->SetActive(false);
    // The loop goes over the addresses of the two members, so each pass stores the new screen in
    // the fixture itself.
    for (auto* screen : {&win_, &lose_}) {
      *screen = engine::GameObject::Create("Screen");
      (*screen)->SetActive(false);
    }
    manager_ = managerObject->AddComponent<UIManager>();
    manager_->_winScreen = win_;
    manager_->_loseScreen = lose_;
    manager_->_reviveScreen = reviveScreen_;

    auto* popupObject = engine::GameObject::Create("Popup");
    auto* text = engine::GameObject::Create("Countdown")->AddComponent<engine::TextLabel>();
    auto* fill = engine::GameObject::Create("Fill")->AddComponent<engine::UIImage>();
    auto* revive = engine::GameObject::Create("Revive")->AddComponent<engine::Button>();
    auto* refuse = engine::GameObject::Create("Refuse")->AddComponent<engine::Button>();
    // The object stays inactive while the component is added and its fields are filled; it is
    // activated only after the last one, so the popup wakes fully wired.
    popupObject->SetActive(false);
    popup_ = popupObject->AddComponent<UIRevive>();
    popup_->_txtCountdown = text;
    popup_->_imgFill = fill;
    popup_->_openPopupFeedback = popupObject->AddComponent<Solvane::ArtToolkit::FeedbackSequencePlayer>();
    popup_->_closePopupFeedback = popupObject->AddComponent<Solvane::ArtToolkit::FeedbackSequencePlayer>();
    popup_->_reviveButton = revive;
    popup_->_refuseButton = refuse;
    // The fixture keeps its own share of the event, so a test can grant the reward directly,
    // without a video.
    rv_ = std::make_shared<RVEvent>();
    rv_->placement = "revive";
    popup_->_rvEvent = rv_;
    popupObject->SetActive(true);

    UIRevive::OnTick.Add(engine::EventKey(), [this](int n) { ticks_.push_back(n); });
    UIRevive::OnDeclined.Add(engine::EventKey(), [this] { ++declined_; });
    UIRevive::OnRequested.Add(engine::EventKey(), [this] { ++requested_; });
  }
  void TearDown() override { Reset(); }
  static void Reset() { testsupport::ResetStatics(); }

  engine::GameObject* win_ = nullptr;
  engine::GameObject* lose_ = nullptr;
  engine::GameObject* reviveScreen_ = nullptr;
  UIManager* manager_ = nullptr;
  UIRevive* popup_ = nullptr;
  std::shared_ptr<RVEvent> rv_;
  std::vector<int> ticks_;
  int declined_ = 0;
  int requested_ = 0;
};

TEST_F(UIReviveTest, ATinyTimeoutStartsAtTheFloorAndDeclinesInTheFirstFrame) {
  // Sixty frames make one second, so a single frame of about 0.017 s outlasts this timeout: the
  // first step gives one tick, 0, and one decline.
  popup_->_reviveTimeout = 0.005f;
  popup_->Open();
  EXPECT_TRUE(reviveScreen_->activeSelf());
  engine::Engine::Step();
  EXPECT_THAT(ticks_, ElementsAre(0));
  EXPECT_EQ(declined_, 1);
  EXPECT_EQ(popup_->_txtCountdown->text(), "0");
}

TEST_F(UIReviveTest, FillDrainsWithTheTimeLeftOverTheConfiguredTimeout) {
  popup_->Open();
  // One second off the 5 s timeout leaves 4 s, so the fill stands at 4 / 5 = 0.8.
  engine::Engine::StepFrames(60);
  EXPECT_NEAR(popup_->_imgFill->fillAmount(), popup_->TimeRemaining() / 5.0f, 1e-6f);
  EXPECT_NEAR(popup_->TimeRemaining(), 4.0f, 1e-3f);
  EXPECT_EQ(popup_->_txtCountdown->text(), "4");
}

TEST_F(UIReviveTest, ARefusedVideoResumesTheCountdownWithoutANewTick) {
  popup_->Open();
  engine::Engine::StepFrames(96);  // 3.4 s left
  // 96 frames are 1.6 s, and 5 - 1.6 = 3.4. The number shown is rounded up, so 3.4 s still belongs
  // to tick 4 and tick 3 has not come yet.
  ASSERT_THAT(ticks_, ElementsAre(5, 4));
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::NotReady);
  popup_->_reviveButton->Press();
  // No frame has run since the press: the refusal restarts the countdown within the call, with the
  // time left unchanged.
  EXPECT_TRUE(popup_->IsCountingDown());
  EXPECT_NEAR(popup_->TimeRemaining(), 3.4f, 1e-3f);
  engine::Engine::Step();
  EXPECT_THAT(ticks_, ElementsAre(5, 4));
  EXPECT_EQ(requested_, 0);
}

TEST_F(UIReviveTest, OnlyTheNewestRequestCanGrantAndOnlyOnce) {
  popup_->Open();
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Skipped);
  popup_->_reviveButton->Press();
  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  // A skipped video differs from one that was not ready: the countdown stays stopped, but the
  // button still accepts another press.
  EXPECT_FALSE(popup_->IsCountingDown());
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  popup_->_reviveButton->Press();
  // The second press replaces the request of the first. Both videos finishing and the direct grant
  // below would give up to three rewards, yet just one may be reported.
  popup_->_reviveButton->Press();
  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  rv_->GrantReward();
  EXPECT_EQ(requested_, 1);
  EXPECT_EQ(declined_, 0);
}

TEST_F(UIReviveTest, CloseStopsAtOnceAndHidesTheScreenLaterLeavingTheOthersAlone) {
  popup_->Open();
  win_->SetActive(true);
  manager_->HideScreens();
  // The manager hides the win screen but leaves the revive screen to the popup, which hides it
  // itself after closing.
  EXPECT_TRUE(reviveScreen_->activeSelf());
  EXPECT_FALSE(win_->activeSelf());

  popup_->Close();
  EXPECT_FALSE(popup_->IsCountingDown());
  EXPECT_TRUE(reviveScreen_->activeSelf());
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(reviveScreen_->activeSelf());
  // No frame ran between opening and closing, so even the first tick, 5, was not raised: ticks
  // come from the running countdown, not from the call that opens the popup.
  EXPECT_TRUE(ticks_.empty());
}

}  // namespace
}  // namespace playtest
