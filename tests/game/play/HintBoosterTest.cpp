// The hint booster: the popup, the purchase by coins or video, the reveal, the retired hint
// button and the first level's tutorial.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "framework/sounds/SoundCatalogSO.h"
#include "game/analytics/RVEvent.h"
#include "game/board/Diagram.h"
#include "game/flow/LevelDataSO.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/UIHintButton.h"
#include "game/ui/UIHintPopup.h"

namespace hudtest {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::TextLabel;
using Solvane::GameLoop::LevelManager;

// Plays the hint booster from the button press to the reveal. A press opens the popup, coins or a
// video pay for the hint, and the manager then reveals it on the current board, reports the
// booster and retires the hint button. The fixture builds these parts by hand instead of loading a
// scene, and the tutorial fixture further down adds a level catalog and an overlay on top of it.
// Sounds, boosters and ads are observed through the log, the recorder and the ads SDK.
class HintBoosterTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // No sounds are put into the catalog, so the tests look for a sound's name in the log rather
    // than for playback.
    sounds_ = engine::MakeObject<Solvane::Sounds::SoundCatalogSO>();
    Solvane::Sounds::Sound::Initialize(sounds_.get(), MakeRect("Audio"));
    rv_ = engine::MakeObject<RVEvent>();
    rv_->placement = "hint";

    // Components are added dormant because their fields must be filled in before they wake.
    popup_ = AddDormant<UIHintPopup>("Popup");
    root_ = MakeRect("PopupRoot", popup_->transform())->gameObject();
    coinsButton_ = MakeButton("Coins", root_);
    adButton_ = MakeButton("Ad", root_);
    closeButton_ = MakeButton("Close", root_);
    cost_ = MakeRect("Cost", root_->transform())->gameObject()->AddComponent<TextLabel>();
    FieldOf<Ref<GameObject>>(*popup_, "_root") = root_;
    FieldOf<Ref<Button>>(*popup_, "_btnUseCoins") = coinsButton_;
    FieldOf<Ref<Button>>(*popup_, "_btnWatchAd") = adButton_;
    FieldOf<Ref<Button>>(*popup_, "_btnClose") = closeButton_;
    FieldOf<Ref<TextLabel>>(*popup_, "_txtCost") = cost_;

    hints_ = AddDormant<HintManager>("Hints");
    FieldOf<Ref<UIHintPopup>>(*hints_, "_popup") = popup_;
    FieldOf<Ref<RVEvent>>(*hints_, "_rvEvent") = rv_;

    hintButton_ = AddDormant<UIHintButton>("HintButton");
    hintButtonButton_ = hintButton_->gameObject()->AddComponent<Button>();
    container_ = MakeRect("HintIcon", hintButton_->transform())->gameObject();
    FieldOf<Ref<GameObject>>(*hintButton_, "_container") = container_;

    // Waking comes only after all the fields are wired. The popup hides itself as it wakes, so
    // every test starts with it closed and dragging allowed.
    for (GameObject* go : {popup_->gameObject(), hints_->gameObject(), hintButton_->gameObject()})
      go->SetActive(true);
    Step();
  }

  static Button* MakeButton(const std::string& name, GameObject* parent) {
    return MakeRect(name, parent->transform())->gameObject()->AddComponent<Button>();
  }

  // A board whose hint label holds `hint`; the board makes itself the current one on waking.
  TextLabel* MakeBoard(const std::string& hint) {
    // The label is filled and wired while the board is still dormant, so the hint is in place when
    // the board wakes and becomes current.
    auto* board = AddDormant<Diagram>("Board");
    auto* label = MakeRect("Hint", board->transform())->gameObject()->AddComponent<TextLabel>();
    label->setText(hint);
    FieldOf<Ref<TextLabel>>(*board, "_txtHint") = label;
    board->gameObject()->SetActive(true);
    return label;
  }

  // The press takes effect only when its animation completes, so AfterPress has to run before the
  // popup's state means anything.
  void OpenPopup() {
    hints_->OnHintButtonPressed(static_cast<engine::RectTransform*>(hintButton_->transform()));
    AfterPress();
  }
  static void Click(Button* button) {
    button->Press();
    AfterPress();
  }
  bool PopupShown() const { return root_->activeSelf(); }
  // Retired takes both: the icon hidden and the button no longer pressable. A false result may
  // therefore mean that only one of them happened, which is why the disabled button test checks
  // each separately.
  bool HintButtonRetired() const { return !container_->activeSelf() && !hintButtonButton_->interactable(); }

  std::shared_ptr<Solvane::Sounds::SoundCatalogSO> sounds_;
  std::shared_ptr<RVEvent> rv_;
  // The raw pointers refer to scene objects the fixture does not own; only the assets above are
  // held by shared_ptr.
  UIHintPopup* popup_ = nullptr;
  GameObject* root_ = nullptr;
  Button* coinsButton_ = nullptr;
  Button* adButton_ = nullptr;
  Button* closeButton_ = nullptr;
  TextLabel* cost_ = nullptr;
  HintManager* hints_ = nullptr;
  UIHintButton* hintButton_ = nullptr;
  Button* hintButtonButton_ = nullptr;
  GameObject* container_ = nullptr;
};

TEST_F(HintBoosterTest, PopupStartsHiddenAndOpensAfterThePressWithThePriceAndDraggingOff) {
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(EmojiDragManager::DragEnabled()) << "hiding at wake allows dragging";

  // Pressed directly instead of through OpenPopup, so the state between the press and the end of
  // its animation can be seen.
  hints_->OnHintButtonPressed(static_cast<engine::RectTransform*>(hintButton_->transform()));
  EXPECT_FALSE(PopupShown()) << "only once the press animation completes";
  AfterPress();
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(cost_->text(), "50");
  EXPECT_FALSE(EmojiDragManager::DragEnabled());
}

TEST_F(HintBoosterTest, CoinsBuyTheHintOnceWithEveryEffect) {
  // With the price at 50, a balance of 60 must end at 10; a second charge could not go unnoticed.
  Coins(60);
  TextLabel* hint = MakeBoard("Pair the fruit");
  engine::LogCapture log;
  OpenPopup();
  Click(coinsButton_);

  EXPECT_EQ(Balance(), 10);
  EXPECT_TRUE(hints_->HintRevealed());
  EXPECT_EQ(hint->text(), "<sprite index=0> Pair the fruit");
  EXPECT_TRUE(log.ContainsSubstring("sfx_hint_reveal"));
  EXPECT_EQ(recorder_->boosters, (std::vector<std::string>{"hint_booster"}));
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(EmojiDragManager::DragEnabled());
  EXPECT_TRUE(HintButtonRetired());

  // A press after the reveal must open nothing and must also leave the button at its normal scale,
  // with no press animation left half done.
  hints_->OnHintButtonPressed(static_cast<engine::RectTransform*>(hintButton_->transform()));
  AfterPress();
  EXPECT_FALSE(PopupShown()) << "no popup after the reveal";
  EXPECT_EQ(hintButton_->transform()->localScale(), engine::Vector3::one);
}

TEST_F(HintBoosterTest, TooFewCoinsOrNoPriceLeaveThePopupOpenAndNothingSpent) {
  struct Case {
    int coins;
    int price;
  };
  // The first case is short of coins, 40 against 50. The other two have 100 coins but a price of
  // zero or below, which counts as no price and not as a free hint, so the purchase is refused
  // although the balance would cover it.
  for (const Case& c : {Case{40, 50}, Case{100, 0}, Case{100, -5}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " for " << c.price);
    Coins(c.coins);
    // Set before the popup opens, so each round is both shown and charged at its own price.
    FieldOf<int>(*hints_, "_coinCost") = c.price;
    OpenPopup();
    Click(coinsButton_);
    EXPECT_EQ(Balance(), c.coins);
    EXPECT_FALSE(hints_->HintRevealed());
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(EmojiDragManager::DragEnabled());
  }
  EXPECT_TRUE(recorder_->boosters.empty());
}

TEST_F(HintBoosterTest, CloseButtonHidesThePopupAndAllowsDragging) {
  OpenPopup();
  Click(closeButton_);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(EmojiDragManager::DragEnabled());
  EXPECT_FALSE(hints_->HintRevealed());
}

TEST_F(HintBoosterTest, VideoClearsEarlierHandlersAndRevealsOnlyWhenPaidOut) {
  TextLabel* hint = MakeBoard("Think sweet");
  int earlier = 0;
  // Stands for a handler left over from an earlier use of the same event. It has its own key, so
  // the count staying at 0 shows that pressing the ad button clears the other handlers too, not
  // just the manager's own.
  rv_->rvCompleteEvent.Add(engine::EventKey::Of(this, 1), [&] { ++earlier; });
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  OpenPopup();
  Click(adButton_);
  // The video is still playing here. The outcome set above is delivered only by
  // FinishPlayingVideos, which leaves room to check that nothing is revealed early.
  ASSERT_EQ(Sdk::PublisherAdsSdk::PlayingCount(), 1);
  EXPECT_FALSE(hints_->HintRevealed()) << "not before the reward";
  EXPECT_TRUE(PopupShown());

  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_TRUE(hints_->HintRevealed());
  EXPECT_EQ(hint->text(), "<sprite index=0> Think sweet");
  EXPECT_EQ(recorder_->boosters, (std::vector<std::string>{"hint_booster"}));
  EXPECT_EQ(earlier, 0);
}

TEST_F(HintBoosterTest, VideoNotReadyOrSkippedChangesNothing) {
  // Both outcomes share one fixture, so the second round starts with the popup still open from the
  // first.
  for (auto outcome : {Sdk::RewardedVideoOutcome::NotReady, Sdk::RewardedVideoOutcome::Skipped}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    Sdk::PublisherAdsSdk::SetOutcome(outcome);
    OpenPopup();
    Click(adButton_);
    Sdk::PublisherAdsSdk::FinishPlayingVideos();
    EXPECT_FALSE(hints_->HintRevealed());
    EXPECT_TRUE(PopupShown());
  }
  // Requests add up over both rounds: the unready video should make none, which leaves at most the
  // one from the skipped video.
  EXPECT_TRUE(Sdk::PublisherAdsSdk::Requests().size() <= 1u) << "no request without a ready video";
}

TEST_F(HintBoosterTest, RewardArrivingAfterTheBoosterIsGoneTouchesNothing) {
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  OpenPopup();
  Click(adButton_);
  // Destroyed while the video is still playing, so the reward arrives with no manager left to
  // receive it.
  engine::Object::DestroyImmediate(hints_->gameObject());
  EXPECT_NO_THROW(Sdk::PublisherAdsSdk::FinishPlayingVideos());
  EXPECT_TRUE(recorder_->boosters.empty());
}

TEST_F(HintBoosterTest, RevealWithoutABoardStillUsesUpTheHint) {
  bool revealed = false;
  HintManager::OnRevealed.Add(engine::EventKey::Of(this, 2), [&] { revealed = true; });
  engine::LogCapture log;
  // The hint counts as used and the button retires even with no board to show it on, but the sound
  // and the booster report are left out.
  hints_->RevealHint(false);
  EXPECT_TRUE(hints_->HintRevealed());
  EXPECT_TRUE(revealed);
  EXPECT_TRUE(HintButtonRetired());
  EXPECT_FALSE(log.ContainsSubstring("sfx_hint_reveal"));
  EXPECT_TRUE(recorder_->boosters.empty()) << "nothing reported without a board";
}

TEST_F(HintBoosterTest, SystemRevealIsFreeAndUnreportedAndASecondRevealDoesNothing) {
  TextLabel* hint = MakeBoard("Go");
  Coins(100);
  // True marks a reveal given by the game: no coins are taken and no booster is reported.
  hints_->RevealHint(true);
  EXPECT_EQ(Balance(), 100);
  EXPECT_TRUE(recorder_->boosters.empty());
  // This would be reported if it went through, and the sprite prefix would appear twice in the
  // label. Neither happens, because the hint is already revealed.
  hints_->RevealHint(false);
  EXPECT_TRUE(recorder_->boosters.empty());
  EXPECT_EQ(hint->text(), "<sprite index=0> Go") << "typed out once";
}

TEST_F(HintBoosterTest, DisabledHintButtonIsNotRetired) {
  // Only the component is disabled, not its object, and that is enough for it to miss the reveal:
  // the icon stays visible and the button pressable.
  hintButton_->setEnabled(false);
  hints_->RevealHint(false);
  EXPECT_TRUE(container_->activeSelf());
  EXPECT_TRUE(hintButtonButton_->interactable());
}

// Adds a small level catalog and a tutorial overlay to the booster fixture. Loading a sub-level
// through LevelManager starts the tutorial, which shows the overlay and reveals the hint for free.
class TutorialManagerTest : public HintBoosterTest {
 protected:
  void SetUp() override {
    HintBoosterTest::SetUp();
    sub_ = engine::MakeObject<LevelDataSO>();
    composite_ = engine::MakeObject<Solvane::GameLoop::CompositeLevelDataSO>();
    // One board stands in all three places, since only the sub-level's index matters to these
    // tests.
    composite_->subLevels = {sub_.get(), sub_.get(), sub_.get()};
    levels_ = engine::MakeObject<Solvane::GameLoop::LevelCatalogSO>();
    // Indices 0 and 1 are composite levels and index 2 is a single board. The lists are filled
    // from plain pointers, so the shared_ptr members must keep the assets alive for the whole
    // test.
    levels_->levels = {composite_.get(), composite_.get(), sub_.get()};
    LevelManager::Initialize(levels_.get(), 0, 0);
    LevelManager::SetLoadSubLevel(true);

    tutorial_ = AddDormant<TutorialManager>("Tutorial");
    overlay_ = MakeRect("Overlay")->gameObject();
    // Hidden before the tutorial wakes, so a visible overlay can only come from the tutorial.
    overlay_->SetActive(false);
    FieldOf<Ref<HintManager>>(*tutorial_, "_hintManager") = hints_;
    FieldOf<Ref<GameObject>>(*tutorial_, "_tutorial") = overlay_;
    tutorial_->gameObject()->SetActive(true);
  }

  std::shared_ptr<LevelDataSO> sub_;
  std::shared_ptr<Solvane::GameLoop::CompositeLevelDataSO> composite_;
  std::shared_ptr<Solvane::GameLoop::LevelCatalogSO> levels_;
  TutorialManager* tutorial_ = nullptr;
  GameObject* overlay_ = nullptr;
};

TEST_F(TutorialManagerTest, EverySubLevelOfLevelOneShowsTheOverlayAndTheFreeHintUntilTheFirstDrag) {
  for (int sub = 0; sub < 3; ++sub) {
    SCOPED_TRACE(sub);
    // Each sub-level is a fresh scene with a fresh booster.
    auto* hints = AddDormant<HintManager>("Hints");
    FieldOf<Ref<UIHintPopup>>(*hints, "_popup") = popup_;
    hints->gameObject()->SetActive(true);
    // A manager reveals its hint only once, so without a new one the second and third rounds would
    // find the hint already used.
    FieldOf<Ref<HintManager>>(*tutorial_, "_hintManager") = hints;
    TextLabel* hint = MakeBoard("Sort them");
    LevelManager::LoadLevel(0, sub);
    EXPECT_TRUE(overlay_->activeSelf());
    EXPECT_TRUE(tutorial_->IsActive());
    EXPECT_TRUE(hints->HintRevealed());
    EXPECT_EQ(hint->text(), "<sprite index=0> Sort them");

    // The start of any drag ends the tutorial; no piece is needed, so null is passed.
    EmojiDragManager::RaiseDragStarted(nullptr);
    EXPECT_FALSE(overlay_->activeSelf());
    EXPECT_FALSE(tutorial_->IsActive());
  }
  EXPECT_TRUE(recorder_->boosters.empty());
}

TEST_F(TutorialManagerTest, OtherLevelsAndSingleBoardsShowNoTutorial) {
  LevelManager::LoadLevel(1, 0);  // composite, level 2
  EXPECT_FALSE(overlay_->activeSelf());
  LevelManager::Initialize(levels_.get(), 0, 0);
  // Replaces the catalog's levels so that index 0 is a single board. This separates the two
  // conditions: the first half has a composite but the wrong level, this half the right level but
  // no sub-levels.
  levels_->levels = {sub_.get()};
  LevelManager::LoadLevel(0, 0);  // level 1 as a single board raises no sub-level event
  EXPECT_FALSE(overlay_->activeSelf());
  EXPECT_FALSE(hints_->HintRevealed());
  // A drag with no tutorial running must not bring the overlay up either.
  EmojiDragManager::RaiseDragStarted(nullptr);
  EXPECT_FALSE(overlay_->activeSelf());
}

TEST_F(TutorialManagerTest, WithoutAHintManagerTheOverlayStillShows) {
  // The fixture's manager still exists but is no longer wired to the tutorial, so its hint must
  // stay unrevealed while the overlay appears as usual.
  FieldOf<Ref<HintManager>>(*tutorial_, "_hintManager") = nullptr;
  LevelManager::LoadLevel(0, 0);
  EXPECT_TRUE(overlay_->activeSelf());
  EXPECT_FALSE(hints_->HintRevealed());
}

}  // namespace
}  // namespace hudtest
