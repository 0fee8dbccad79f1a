// The settings button, the settings screen and its three switches.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/gameloop/GameStateConfigSO.h"
#include "game/ui/UIButtonSettings.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIToggleButton.h"

namespace hudtest {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::HapticsCore::Haptics;
using Solvane::Sounds::Sound;
using Solvane::Sounds::SoundType;

// Builds a settings screen, its three switches and the button that opens it by hand, then drives
// them with presses. The private references are filled in by field name while the objects are
// dormant, and the opener is activated last. A press takes effect only after its animation, so the
// tests either step past it or look at the state in between. Results are read from the screen's
// active flag, the game state, the sound and haptics services and the position of each switch's
// knob.
class SettingsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The scene's builder does nothing, because the objects are made by hand below. It is loaded
    // first, so they are created in the scene that stays active.
    engine::SceneManager::RegisterScene("scn_HudTest", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"scn_HudTest"});
    engine::SceneManager::LoadSceneImmediate("scn_HudTest");
    states_ = engine::MakeObject<Solvane::GameLoop::GameStateConfigSO>();
    states_->InitialState = GameState::Playing;
    GameManager::Initialize(states_.get());
    GameSession::SetGameInitialize();  // the flow's own first load is not under test
    GameObject::Create("GameFlow")->AddComponent<GameFlow>();

    settings_ = AddDormant<UISettings>("Settings");
    // Must be set before the switches and buttons are made: both helpers parent them to screen_.
    screen_ = settings_->gameObject();
    settings_->toggleMusic = MakeToggle("Music");
    settings_->toggleSFX = MakeToggle("SFX");
    settings_->toggleHaptic = MakeToggle("Haptic");
    closeButton_ = MakeButton("Close");
    restartButton_ = MakeButton("Restart");
    FieldOf<Ref<Button>>(*settings_, "_btnClose") = closeButton_;
    FieldOf<Ref<RectTransform>>(*settings_, "_closeContainer") = Rect(closeButton_);
    FieldOf<Ref<Button>>(*settings_, "_btnRestart") = restartButton_;
    FieldOf<Ref<RectTransform>>(*settings_, "_restartContainer") = Rect(restartButton_);

    opener_ = AddDormant<UIButtonSettings>("SettingsButton");
    openButton_ = opener_->gameObject()->AddComponent<Button>();
    FieldOf<Ref<GameObject>>(*opener_, "_screenSettings") = screen_;
    FieldOf<Ref<Button>>(*opener_, "_btnSettings") = openButton_;
    FieldOf<Ref<RectTransform>>(*opener_, "_settingsContainer") = Rect(openButton_);
    // Activated only now that its references are set, so nothing in it wakes up with an empty
    // field. The settings screen stays inactive until a press opens it.
    opener_->gameObject()->SetActive(true);
    Step();
  }

  // The cast is unchecked, so pass only components whose transform is a RectTransform.
  static RectTransform* Rect(engine::Component* c) { return static_cast<RectTransform*>(c->transform()); }

  // The knob must stay the first child, since Knob() reads children().front(). The linear curve
  // makes the slide run evenly from one side to the other.
  UIToggleButton* MakeToggle(const std::string& name) {
    RectTransform* rect = MakeRect(name, screen_->transform());
    auto* toggle = rect->gameObject()->AddComponent<UIToggleButton>();
    rect->gameObject()->AddComponent<Button>();
    RectTransform* knob = MakeRect(name + "Knob", rect);
    FieldOf<Ref<RectTransform>>(*toggle, "_handle") = knob;
    FieldOf<engine::AnimationCurve>(*toggle, "_animationEase") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return toggle;
  }
  Button* MakeButton(const std::string& name) {
    return MakeRect(name, screen_->transform())->gameObject()->AddComponent<Button>();
  }
  // The knob's local x: -44 when the switch is off, 44 when it is on.
  static float Knob(const Ref<UIToggleButton>& toggle) {
    return Rect(toggle.get())->children().front()->localPosition().x;
  }
  // Presses the Button on c's own object and steps past the press animation, so the effect is in
  // place on return. Tests that look at the time in between call Press() directly.
  static void Click(engine::Component* c) {
    c->GetComponent<Button>()->Press();
    AfterPress();
  }
  void Open() { Click(openButton_); }

  // GameManager is handed only the raw pointer, so the fixture holds the asset for the whole test.
  std::shared_ptr<Solvane::GameLoop::GameStateConfigSO> states_;
  UISettings* settings_ = nullptr;
  GameObject* screen_ = nullptr;
  Button* closeButton_ = nullptr;
  Button* restartButton_ = nullptr;
  UIButtonSettings* opener_ = nullptr;
  Button* openButton_ = nullptr;
};

TEST_F(SettingsTest, OpeningPausesAfterThePressAndShowsStoredStatesWithoutChangingThem) {
  // Music and haptics are switched off before the first opening while effects stay on, so the
  // screen has to show a mix of stored states.
  Sound::SetMute(SoundType::Music, true);
  Haptics::Enable(false);
  openButton_->Press();
  EXPECT_FALSE(screen_->activeSelf());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  AfterPress();

  EXPECT_TRUE(screen_->activeSelf());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  EXPECT_FALSE(settings_->toggleMusic->IsOn());
  EXPECT_TRUE(settings_->toggleSFX->IsOn());
  EXPECT_FALSE(settings_->toggleHaptic->IsOn());
  EXPECT_FLOAT_EQ(Knob(settings_->toggleMusic), -44) << "stored state kept over _startOn at the first start";
  // Opening must only read the services. Setting the switches up must not count as a press and
  // flip them.
  EXPECT_TRUE(Sound::IsMuted(SoundType::Music));
  EXPECT_FALSE(Haptics::HapticsEnabled());
}

TEST_F(SettingsTest, MusicSwitchFlipsMusicAndAmbienceEachOnItsOwn) {
  struct Case {
    bool music, ambience;
    bool shownOn;
  };
  // The switch shows on when music or ambience is audible, and off when both are muted.
  for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.music << c.ambience);
    Sound::SetMute(SoundType::Music, c.music);
    Sound::SetMute(SoundType::Ambience, c.ambience);
    Open();
    EXPECT_EQ(settings_->toggleMusic->IsOn(), c.shownOn);
    Click(settings_->toggleMusic.get());
    // The press inverts each channel instead of setting both alike. From music audible and
    // ambience muted, it leaves music muted and ambience audible.
    EXPECT_EQ(Sound::IsMuted(SoundType::Music), !c.music);
    EXPECT_EQ(Sound::IsMuted(SoundType::Ambience), !c.ambience);
    // The knob goes to the side opposite the one shown, even when a channel is still audible: in
    // the second case it ends at -44 though ambience now plays.
    EXPECT_NEAR(Knob(settings_->toggleMusic), c.shownOn ? -44 : 44, 0.01);
    Click(closeButton_);
  }
}

TEST_F(SettingsTest, SoundEffectAndVibrationSwitchesFlipTheirServicesAndTheNextOpeningShowsIt) {
  Open();
  Click(settings_->toggleSFX.get());
  Click(settings_->toggleHaptic.get());
  EXPECT_TRUE(Sound::IsMuted(SoundType::SFX));
  EXPECT_FALSE(Haptics::HapticsEnabled());
  EXPECT_FALSE(Sound::IsMuted(SoundType::Music));
  Click(closeButton_);

  Open();
  EXPECT_FALSE(settings_->toggleSFX->IsOn());
  EXPECT_FALSE(settings_->toggleHaptic->IsOn());
  // A second subscription added by reopening would flip haptics twice and leave them disabled.
  Click(settings_->toggleHaptic.get());
  EXPECT_TRUE(Haptics::HapticsEnabled()) << "subscribed once: one flip per press";
}

TEST_F(SettingsTest, TwoQuickPressesFlipTwiceAndEndAtTheSecondEnd) {
  Open();
  settings_->toggleSFX->GetComponent<Button>()->Press();
  // The second press follows after two steps instead of waiting for the first to finish, which is
  // why Click is not used. On goes to off and back to on, so the knob must end at 44.
  Step(2);
  settings_->toggleSFX->GetComponent<Button>()->Press();
  StepSeconds(0.3f);
  EXPECT_FALSE(Sound::IsMuted(SoundType::SFX));
  EXPECT_TRUE(settings_->toggleSFX->IsOn());
  EXPECT_NEAR(Knob(settings_->toggleSFX), 44, 0.01);
}

// The board is won or lost during the press animation: the outcome's screen stays alone.
TEST_F(SettingsTest, APressOvertakenByTheBoardsOutcomeOpensNothing) {
  for (GameState outcome : {GameState::Victory, GameState::Defeat}) {
    SCOPED_TRACE(Solvane::GameLoop::ToString(outcome));
    // The previous round left the game in Victory, so play is restored before the next press.
    GameManager::ChangeState(GameState::Playing);
    openButton_->Press();
    GameManager::ChangeState(outcome);
    AfterPress();
    EXPECT_FALSE(screen_->activeSelf());
    EXPECT_EQ(GameManager::CurrentState(), outcome);
  }
}

TEST_F(SettingsTest, CloseHidesTheScreenThenResumesAfterThePress) {
  Open();
  closeButton_->Press();
  EXPECT_TRUE(screen_->activeSelf());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  AfterPress();
  EXPECT_FALSE(screen_->activeSelf());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
}

// Close pressed twice: the first press leaves, the second finds the screen gone and does nothing,
// though the resumed play has reached another state (a board that was won behind the pause).
TEST_F(SettingsTest, ASecondPressOnALeavingScreenDoesNothing) {
  Open();
  closeButton_->Press();
  Step();
  // Restart is pressed while the close is still pending and must be ignored as well, which the
  // final IsLoading check confirms.
  restartButton_->Press();
  closeButton_->Press();
  // The limit of 120 steps lets a screen that never closes fail the test instead of hanging it.
  for (int i = 0; i < 120 && screen_->activeSelf(); ++i) Step();
  ASSERT_EQ(GameManager::CurrentState(), GameState::Playing);
  // A late second close would resume play and overwrite Victory, so the state is checked again
  // after another press animation.
  GameManager::ChangeState(GameState::Victory);
  AfterPress();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Victory);
  EXPECT_FALSE(GameFlow::IsLoading());
}

TEST_F(SettingsTest, RestartHidesTheScreenBeforeTheReloadStarts) {
  Open();
  bool hiddenWhenLoadBegan = false;
  bool loadSeen = false;
  restartButton_->Press();
  for (int i = 0; i < 30 && !loadSeen; ++i) {
    Step();
    if (GameFlow::IsLoading()) {
      loadSeen = true;
      // Sampled at the first step that sees the load running. A check after the loop alone could
      // not tell which came first.
      hiddenWhenLoadBegan = !screen_->activeSelf();
    }
  }
  EXPECT_TRUE(loadSeen);
  EXPECT_TRUE(hiddenWhenLoadBegan);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused) << "the first reload keeps the state";
}

}  // namespace
}  // namespace hudtest
