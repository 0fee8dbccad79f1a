// The animated on/off switch.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/tasks/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/ui/UIToggleButton.h"

namespace hudtest {
namespace {

using engine::Ref;
using engine::Vector2;

// Holds one switch with its button, handle and fill image, and records each reported state in
// order. The switch stays dormant until Wake, so a test can still change its fields.
class UIToggleButtonTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Build();
  }
  // May run more than once in a test: it clears the record and points the members at a fresh
  // switch, since the start state is applied only once per switch.
  void Build() {
    seen_.clear();
    toggle_ = AddDormant<UIToggleButton>("Toggle");
    button_ = toggle_->gameObject()->AddComponent<engine::Button>();
    handle_ = MakeRect("Handle", toggle_->transform());
    fill_ = MakeRect("Fill", toggle_->transform())->gameObject()->AddComponent<engine::UIImage>();
    FieldOf<Ref<engine::RectTransform>>(*toggle_, "_handle") = handle_;
    FieldOf<Ref<engine::UIImage>>(*toggle_, "_fillImage") = fill_;
    // A linear curve ties progress to time, so half the duration means half the travel.
    FieldOf<engine::AnimationCurve>(*toggle_, "_animationEase") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    toggle_->OnToggleChanged.Add(engine::EventKey::Of(this, 1), [this](bool on) { seen_.push_back(on); });
  }

  // Call this after the fields are set. The step after activation lets the switch run its start,
  // which applies the initial state.
  void Wake() {
    toggle_->gameObject()->SetActive(true);
    Step();
  }
  float HandleX() const { return handle_->anchoredPosition().x; }

  UIToggleButton* toggle_ = nullptr;
  engine::Button* button_ = nullptr;
  engine::RectTransform* handle_ = nullptr;
  engine::UIImage* fill_ = nullptr;
  std::vector<bool> seen_;
};

TEST_F(UIToggleButtonTest, UntouchedSwitchStartsAtStartOnShownAtOnceWithoutEvent) {
  for (bool startOn : {false, true}) {
    SCOPED_TRACE(startOn);
    Build();
    FieldOf<bool>(*toggle_, "_startOn") = startOn;
    Wake();
    EXPECT_EQ(toggle_->IsOn(), startOn);
    EXPECT_FLOAT_EQ(HandleX(), startOn ? 44 : -44);
    EXPECT_FLOAT_EQ(fill_->fillAmount(), startOn ? 1 : 0);
    EXPECT_TRUE(seen_.empty());
  }
}

TEST_F(UIToggleButtonTest, StateSetBeforeStartWinsOverStartOn) {
  FieldOf<bool>(*toggle_, "_startOn") = true;
  // False is also the state of an untouched switch, so the call itself must be remembered, not
  // just the value; otherwise the start would turn the switch on.
  toggle_->SetState(false, false);
  Wake();
  EXPECT_FALSE(toggle_->IsOn());
  EXPECT_FLOAT_EQ(HandleX(), -44);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0);
}

TEST_F(UIToggleButtonTest, SetStateRaisesOnlyOnRequest) {
  Wake();
  toggle_->SetState(true, false);
  // The switch is already on, yet the event is raised: the second argument alone decides, not
  // whether the state changed. The first call stays silent, so the record is true, false.
  toggle_->SetState(true, true);
  toggle_->SetState(false, true);
  EXPECT_EQ(seen_, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(HandleX(), -44);
}

TEST_F(UIToggleButtonTest, ButtonClickTogglesAnimatedOverTheDuration) {
  Wake();
  button_->Press();
  EXPECT_EQ(seen_, (std::vector<bool>{true}));
  EXPECT_TRUE(toggle_->IsOn());
  EXPECT_FLOAT_EQ(HandleX(), -44) << "animated, not at once";
  Step(6);  // 0.1 s of 0.2 on a linear curve: halfway
  // A frame covers 1/12 of the 0.2 s, about 7.3 of the 88 units between -44 and 44, so the
  // tolerances allow for one frame of difference.
  EXPECT_NEAR(HandleX(), 0, 10);
  EXPECT_NEAR(fill_->fillAmount(), 0.5f, 0.12f);
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(HandleX(), 44);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 1);
}

TEST_F(UIToggleButtonTest, TwoQuickPressesEndAtTheSecondPressValues) {
  Wake();
  button_->Press();
  // Three frames are 0.05 s, so the second press arrives a quarter of the way through. The 0.3 s
  // below outlasts both animations, so a first one still running would show in the end values.
  Step(3);
  button_->Press();
  EXPECT_EQ(seen_, (std::vector<bool>{true, false}));
  StepSeconds(0.3f);
  EXPECT_FALSE(toggle_->IsOn());
  EXPECT_FLOAT_EQ(HandleX(), -44);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 0);
}

TEST_F(UIToggleButtonTest, SwitchWithoutCurveStillReachesItsEnd) {
  // A curve without keys gives no useful progress, so the end position has to be reached
  // independently of it.
  FieldOf<engine::AnimationCurve>(*toggle_, "_animationEase") = engine::AnimationCurve();
  Wake();
  toggle_->Toggle();
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(HandleX(), 44);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 1);
}

TEST_F(UIToggleButtonTest, SwitchWithoutHandleOrFillOnlyFlipsAndReports) {
  // With both parts empty there is nothing to animate, but the state must still flip and each
  // change be reported.
  FieldOf<Ref<engine::RectTransform>>(*toggle_, "_handle") = nullptr;
  FieldOf<Ref<engine::UIImage>>(*toggle_, "_fillImage") = nullptr;
  Wake();
  toggle_->Toggle();
  toggle_->SetState(false, true);
  EXPECT_EQ(seen_, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hudtest
