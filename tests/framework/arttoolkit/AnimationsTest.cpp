/*
 * Checks the tween presets of Animations against exact frame counts, with tests stepping the clock
 * by 1/60 s at a time. SetUp installs a settings asset, which ButtonClick reads, and creates one
 * target; a test then starts a preset, steps frames and compares the transform with numbers worked
 * out from the duration. Results come back through callbacks, task completions or tween handles.
 * Expected frames are seconds times 60, so a changed duration, or a changed default of 0.2 s for
 * the press, needs new frame counts beside it.
 */
#include "framework/arttoolkit/Animations.h"

#include <gmock/gmock.h>
#include <functional>
#include <gtest/gtest.h>

#include "ArtToolkitTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Tweens.h"
#include "framework/arttoolkit/AnimationsInitializer.h"
#include "framework/helpers/ReflectionHelper.h"

namespace arttoolkittest {
namespace {

using engine::Vector3;
using Solvane::ArtToolkit::Animations;
using Solvane::ArtToolkit::AnimationsConfigsSO;
using Solvane::ArtToolkit::AnimationsInitializer;

// The game's settings asset derives from the abstract base in the same way.
class GameAnimationsConfigs : public AnimationsConfigsSO {};

ENGINE_REGISTER_TYPE(GameAnimationsConfigs, AnimationsConfigsSO)

class AnimationsTest : public ArtToolkitTest {
 protected:
  // The base call comes first: it clears the static services and points the data layer at the
  // temporary folder. The asset is written to and loaded from that folder, and settings installed
  // earlier would be exposed to the reset.
  void SetUp() override {
    ArtToolkitTest::SetUp();
    configs_ = Asset<GameAnimationsConfigs>("anim.asset.json", "GameAnimationsConfigs");
    Animations::Initialize(configs_.get());
    target_ = engine::GameObject::Create("Button")->transform();
  }

  // The press records every value the scale takes, and the callback notes the scale it sees.
  void Press(bool ignoreTimeScale = false) {
    // The lambda reads the scale when the action runs, not when the press starts, so the recorded
    // value shows whether the restore came before the action.
    Animations::ButtonClick(
        target_, [this] { calls_.push_back(target_->localScale().x); }, ignoreTimeScale);
  }

  engine::Ref<GameAnimationsConfigs> configs_;
  engine::Transform* target_ = nullptr;
  std::vector<float> calls_;
};

// The installed settings are a static field, which reflection reads whatever target it is given.
TEST_F(AnimationsTest, TheInstalledSettingsAreAStaticFieldThatReflectionReads) {
  const engine::TypeInfo* animations = engine::TypeRegistry::Find("Animations");
  ASSERT_NE(animations, nullptr);
  const engine::FieldInfo* field = animations->FindStaticField("_configs");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->IsPublic());
  auto read = Solvane::Helpers::ReflectionHelper::CompileAccessor<engine::Transform,
                                                                  engine::Ref<AnimationsConfigsSO>>(*field);
  EXPECT_EQ(read(*target_).get(), configs_.get());
  Animations::Initialize(nullptr);
  EXPECT_EQ(read(*target_).get(), nullptr);
}

TEST_F(AnimationsTest, ThePressGoesDownAndBackThenRestoresExactlyBeforeTheActionRunsOnce) {
  Press();
  // The default press lasts 0.2 s, 12 frames, and half of it goes down: after 6 frames the scale
  // is at its lowest, 0.94.
  Frames(6);
  EXPECT_NEAR(target_->localScale().x, 0.94f, 1e-5f);
  EXPECT_TRUE(calls_.empty());
  Frames(5);
  EXPECT_TRUE(calls_.empty()) << "the action waits for the whole press";
  Frames(1);
  EXPECT_THAT(calls_, ::testing::ElementsAre(1.0f)) << "called once, after the exact restore";
  EXPECT_EQ(target_->localScale(), Vector3::one);
  Frames(30);
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(AnimationsTest, TheSettingsAreReadFromTheInstalledAssetOnEveryPress) {
  // Overwrites the asset that is already installed, without calling Initialize again, so the next
  // press must pick up the new fields by itself.
  Fill(*configs_, R"({"_buttonClickDuration": 0.4, "_buttonClickScale": 0.5,
                     "_buttonClickCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 1}]}})");
  target_->setLocalScale({2, 4, 1});
  Press();
  // 0.4 s is 24 frames, so 12 reach the bottom: (2, 4, 1) times 0.5 is (1, 2, 0.5). The action is
  // then still missing at frame 23 and present at frame 24.
  Frames(12);
  EXPECT_EQ(target_->localScale(), Vector3(1, 2, 0.5f)) << "half of 0.4 s down, per component";
  Frames(11);
  EXPECT_TRUE(calls_.empty());
  Frames(1);
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_EQ(target_->localScale(), Vector3(2, 4, 1));
}

TEST_F(AnimationsTest, AStoppedClockHoldsAScaledPressButNotAnUnscaledOne) {
  engine::Time::setTimeScale(0);
  Press(false);
  Frames(60);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(target_->localScale(), Vector3::one);

  auto* other = engine::GameObject::Create("Other")->transform();
  bool unscaledDone = false;
  Animations::ButtonClick(other, [&] { unscaledDone = true; }, true);
  Frames(12);
  EXPECT_TRUE(unscaledDone) << "0.2 s of real time";
  EXPECT_TRUE(calls_.empty());

  engine::Time::setTimeScale(1);
  // The 72 stopped frames gave the scaled press no progress, so it still needs its full 12.
  Frames(12);
  EXPECT_EQ(calls_.size(), 1u) << "the scaled press goes on once time runs again";
}

TEST_F(AnimationsTest, APressWithoutSettingsFailsBeforeAnyTweenAndNeverCallsTheAction) {
  Animations::ResetForTests();
  engine::LogCapture log;
  Press();
  // Checked before a frame runs, because a tween that started and then ended could be gone after
  // the 20 frames below. The press itself returns normally; the failure shows as one logged error.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
  Frames(20);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("Animations::Initialize"));
}

TEST_F(AnimationsTest, APressWithoutCallbackAnimatesAlike) {
  Animations::ButtonClick(target_);
  Frames(6);
  EXPECT_NEAR(target_->localScale().x, 0.94f, 1e-5f);
  Frames(6);
  EXPECT_EQ(target_->localScale(), Vector3::one);
}

TEST_F(AnimationsTest, ASecondPressDuringTheFirstRecordsTheShrunkScaleAndWinsLast) {
  Press();
  // Three of the six frames down is half the depth: 1 - 0.06 * 0.5 = 0.97. The second press takes
  // that as its start scale. The first ends at frame 12 and restores 1.0, then the second ends at
  // frame 15 and restores 0.97, which stays.
  Frames(3);
  const float shrunk = target_->localScale().x;
  ASSERT_LT(shrunk, 1.0f);
  Press();
  Frames(30);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_FLOAT_EQ(calls_[0], 1.0f) << "the first press restores the true start scale";
  EXPECT_FLOAT_EQ(calls_[1], shrunk);
  EXPECT_FLOAT_EQ(target_->localScale().x, shrunk) << "the target ends slightly smaller";
}

TEST_F(AnimationsTest, APressWhoseTargetIsDestroyedNeverRunsTheAction) {
  Press();
  Frames(3);
  engine::Object::Destroy(target_->gameObject());
  Frames(30);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AnimationsTest, OnlyScaleToZeroSetsItsEndValueAfterTheTween) {
  bool zeroDone = false, scaleDone = false, moveDone = false;
  auto* zero = engine::GameObject::Create("Zero")->transform();
  auto zeroTask = Animations::ScaleToZeroAsync(zero, 0.25f);
  engine::Tasks::OnSuccess(std::move(zeroTask), [&] { zeroDone = true; });
  auto* grow = engine::GameObject::Create("Grow")->transform();
  engine::Tasks::OnSuccess(Animations::ScaleToAsync(grow, {3, 3, 3}, 0.25f), [&] { scaleDone = true; });
  auto* mover = engine::GameObject::Create("Mover")->transform();
  engine::Tasks::OnSuccess(Animations::MoveToAsync(mover, {4, -2, 0}, 0.25f, engine::AnimationCurve::Linear(0, 0, 1, 1)),
                           [&] { moveDone = true; });
  // 0.25 s is 15 frames. Checking at 14 and 16 leaves one frame of slack for a completion to reach
  // its callback, and by then the transforms must equal their end values.
  Frames(14);
  EXPECT_FALSE(zeroDone || scaleDone || moveDone);
  Frames(2);
  EXPECT_TRUE(zeroDone && scaleDone && moveDone);
  EXPECT_EQ(zero->localScale(), Vector3::zero);
  EXPECT_EQ(grow->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(mover->position(), Vector3(4, -2, 0));
}

TEST_F(AnimationsTest, APunchEndsBackOnTheStartScale) {
  bool done = false;
  target_->setLocalScale({2, 2, 2});
  engine::Tasks::OnSuccess(Animations::PunchScaleAsync(target_, {1, 1, 1}, 0.5f), [&] { done = true; });
  Frames(8);
  EXPECT_NE(target_->localScale(), Vector3(2, 2, 2));
  Frames(24);
  EXPECT_TRUE(done);
  EXPECT_EQ(target_->localScale(), Vector3(2, 2, 2));
}

TEST_F(AnimationsTest, AnAbsolutePulseJumpsToItsMinimumAndEasesBackToTheScaleBeforeTheCall) {
  target_->setLocalScale({2, 2, 2});
  // With false as the last argument the bounds are scales in their own right: 0.8 and 1.2, not 1.6
  // and 2.4 as multiples of the start scale 2. The minimum is set by the call itself, before a
  // frame runs.
  engine::TweenHandle pulse = Animations::PulseLoopMinMax(target_, 0.8f, 1.2f, 0.5f, false);
  EXPECT_EQ(target_->localScale(), Vector3(0.8f, 0.8f, 0.8f));
  float low = 10, high = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    low = std::min(low, target_->localScale().x);
    high = std::max(high, target_->localScale().x);
  }
  EXPECT_NEAR(low, 0.8f, 1e-3f);
  EXPECT_NEAR(high, 1.2f, 1e-3f);

  // Kill ends the loop and starts a 0.5 s ease back to the scale from before the call, not to the
  // minimum it jumped to. At frame 29 it is still short of 2, and by frame 31 it is there.
  pulse.Kill();
  Frames(29);
  EXPECT_LT(target_->localScale().x, 2.0f);
  Frames(2);
  EXPECT_EQ(target_->localScale(), Vector3(2, 2, 2));
}

TEST_F(AnimationsTest, ARelativePulseScalesTheStartAndRunsUntilKilled) {
  target_->setLocalScale({2, 1, 1});
  engine::TweenHandle pulse = Animations::PulseLoop(target_, 1.5f, 0.5f);
  Frames(30);
  EXPECT_EQ(target_->localScale(), Vector3(3, 1.5f, 1.5f));
  Frames(600);
  EXPECT_TRUE(pulse.IsActive());
  pulse.Kill();
  Frames(31);
  EXPECT_EQ(target_->localScale(), Vector3(2, 1, 1));
}

TEST_F(AnimationsTest, KillingAPulseOfADestroyedTargetStartsNoRestore) {
  engine::TweenHandle pulse = Animations::PulseLoop(target_);
  Frames(3);
  // Immediate, so the target is gone before Kill. With a live target Kill would start the restore
  // tween; here that tween must not appear.
  engine::Object::DestroyImmediate(target_->gameObject());
  pulse.Kill();
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

// The default curve is 3t² − 2t³ on each half of the press, not a straight line: two frames
// into the 0.1 s way down the scale has gone 0.259 of the way, three frames in half of it.
TEST_F(AnimationsTest, ThePressEasesEachHalfAlongTheDefaultCurve) {
  struct Sample {
    int frame;
    float scale;
  };
  const float depth = 1.0f - 0.94f;
  auto eased = [](float t) { return 3 * t * t - 2 * t * t * t; };
  // The way up runs the same curve from the bottom, so the depth left is its mirror: frame 8 is
  // 2/6 of the way up, 1 - eased(1/3) = eased(2/3) = 20/27 is left, and the scale is 1 - 0.06 *
  // 0.741 = 0.956.
  const Sample samples[] = {
      {1, 1 - depth * eased(1.0f / 6)}, {2, 1 - depth * eased(1.0f / 3)}, {3, 1 - depth * eased(0.5f)},
      {5, 1 - depth * eased(5.0f / 6)}, {8, 1 - depth * eased(2.0f / 3)}, {10, 1 - depth * eased(1.0f / 3)},
  };
  Press();
  int at = 0;
  for (const Sample& s : samples) {
    Frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(target_->localScale().x, s.scale, 1e-4f) << "frame " << s.frame;
  }
}

// Every preset runs in game time unless it is a scale change asked to run in real time.
TEST_F(AnimationsTest, PresetsHoldStillWhileGameTimeIsStoppedExceptARealTimeScaleChange) {
  struct Case {
    const char* name;
    std::function<void(engine::Transform*)> start;
  };
  // Pulses run until killed, so their handles are kept and killed at the end of the test.
  std::vector<engine::TweenHandle> pulses;
  const std::vector<Case> cases = {
      {"MoveToAsync with an ease", [](engine::Transform* t) { Animations::MoveToAsync(t, {3, 0, 0}, 0.25f).Forget(); }},
      {"MoveToAsync with a curve",
       [](engine::Transform* t) {
         Animations::MoveToAsync(t, {3, 0, 0}, 0.25f, engine::AnimationCurve::Linear(0, 0, 1, 1)).Forget();
       }},
      {"PunchScaleAsync", [](engine::Transform* t) { Animations::PunchScaleAsync(t, {1, 1, 1}, 0.25f).Forget(); }},
      {"ScaleToZeroAsync", [](engine::Transform* t) { Animations::ScaleToZeroAsync(t, 0.25f).Forget(); }},
      {"ScaleToAsync", [](engine::Transform* t) { Animations::ScaleToAsync(t, {3, 3, 3}, 0.25f).Forget(); }},
      {"PulseLoop", [&](engine::Transform* t) { pulses.push_back(Animations::PulseLoop(t, 1.5f, 0.25f)); }},
      {"PulseLoopMinMax", [&](engine::Transform* t) { pulses.push_back(Animations::PulseLoopMinMax(t)); }},
  };
  engine::Time::setTimeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* target = engine::GameObject::Create(c.name)->transform();
    c.start(target);
    // Read after the start, so a scale that a preset sets at once counts as the baseline and not
    // as movement.
    const Vector3 position = target->position(), scale = target->localScale();
    Frames(20);  // not a whole number of pulse legs
    EXPECT_EQ(target->position(), position);
    EXPECT_EQ(target->localScale(), scale);
    engine::Time::setTimeScale(1);
    bool moved = false;
    // Any of the six frames may show the movement. One reading at the end could miss a punch that
    // happens to cross its start.
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      moved |= !(target->position() == position && target->localScale() == scale);
    }
    EXPECT_TRUE(moved) << "runs once time runs";
    engine::Time::setTimeScale(0);
  }

  bool done = false;
  engine::Tasks::OnSuccess(Animations::ScaleToAsync(target_, {3, 3, 3}, 0.25f, engine::Ease::Linear, true),
                           [&] { done = true; });
  Frames(8);
  EXPECT_NEAR(target_->localScale().x, 1 + 2 * (8.0f / 15), 1e-4f) << "real time runs on";
  Frames(7);
  EXPECT_TRUE(done);
  EXPECT_EQ(target_->localScale(), Vector3(3, 3, 3));
  engine::Time::setTimeScale(1);
  for (auto& pulse : pulses) pulse.Kill();
}

// The move is in world space: it lands on the given world position under a parent that is
// scaled, turned and moved while the move runs.
TEST_F(AnimationsTest, AMoveLandsOnItsWorldPositionUnderAMovedScaledParent) {
  for (bool curve : {false, true}) {
    SCOPED_TRACE(curve ? "curve" : "ease");
    auto* parent = engine::GameObject::Create("Parent")->transform();
    parent->setPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 2});
    parent->setRotation(engine::Quaternion::Euler(0, 0, 90));
    auto* child = engine::GameObject::Create("Child")->transform();
    child->SetParent(parent, false);
    child->setLocalPosition({1, 1, 0});
    const Vector3 from = child->position();
    const Vector3 to{0, 4, 0};
    auto move = curve ? Animations::MoveToAsync(child, to, 0.5f, engine::AnimationCurve::Linear(0, 0, 1, 1))
                      : Animations::MoveToAsync(child, to, 0.5f, engine::Ease::Linear);
    Frames(15);
    const Vector3 half = child->position();
    EXPECT_NEAR(half.x, (from.x + to.x) / 2, 1e-3f);
    EXPECT_NEAR(half.y, (from.y + to.y) / 2, 1e-3f);
    // Moved halfway through, the parent carries the child along. The move only lands on its target
    // if it keeps setting the world position; a local target worked out at the start would miss.
    parent->setPosition({-7, 3, 0});
    Frames(16);
    EXPECT_NEAR(child->position().x, to.x, 1e-3f);
    EXPECT_NEAR(child->position().y, to.y, 1e-3f);
    move.Forget();
  }
}

TEST_F(AnimationsTest, TheInitializerInstallsItsSettingsAtStartAndAnUnsetOneChangesNothing) {
  auto other = Asset<GameAnimationsConfigs>("other.asset.json", "GameAnimationsConfigs");
  auto* unset = engine::GameObject::Create("Unset")->AddComponent<AnimationsInitializer>();
  auto* set = engine::GameObject::Create("Set")->AddComponent<AnimationsInitializer>();
  // Filled before the first frame, because the component installs its settings at start. The unset
  // one keeps an empty reference and must leave the installed settings alone.
  Fill(*set, R"({"_config": "other.asset.json"})");
  EXPECT_EQ(Animations::Configs(), configs_.get()) << "nothing before start";
  Frames(1);
  EXPECT_EQ(Animations::Configs(), other.get());
  EXPECT_NE(unset, nullptr);
}

}  // namespace
}  // namespace arttoolkittest
