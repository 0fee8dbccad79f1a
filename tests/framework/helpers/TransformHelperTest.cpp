/*
 * Checks scaling a transform along a curve and wrapping a transform in an animation container. The
 * fixture builds an unevenly scaled object, the helper writes to it, and stepping the engine by
 * hand moves the tween on, so elapsed time is counted in frames. The scale tests cover the plain
 * call, the awaitable one, and targets destroyed before or during the tween. The last test
 * compares poses before and after reparenting.
 */
#include "framework/helpers/TransformHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/Statics.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Solvane::Helpers::TransformHelper;

class TransformHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    subject_ = engine::GameObject::Create("Subject")->transform();
    // Three different axis values, so a uniform scale seen later must have been written by the
    // helper.
    subject_->setLocalScale({2, 3, 4});
  }
  void TearDown() override { testsupport::ResetStatics(); }

  static void ExpectScale(const engine::Transform* t, float s) {
    Vector3 scale = t->localScale();
    EXPECT_NEAR(scale.x, s, 1e-4f);
    EXPECT_NEAR(scale.y, s, 1e-4f);
    EXPECT_NEAR(scale.z, s, 1e-4f);
  }

  engine::Transform* subject_ = nullptr;
};

// One second at 60 frames; the tween starts stepping on the frame after the call.
TEST_F(TransformHelperTest, ScaleCurveJumpsToMinThenFollowsTheClampedCurveUniformly) {
  TransformHelper::ScaleCurve(subject_, engine::AnimationCurve::Linear(0, 0, 1, 1), 1.0f);
  ExpectScale(subject_, 0);
  // 30 of 60 frames is 0.5 s, where the linear curve gives 0.5. The next 40 run past the end, and
  // the scale must hold at 1.
  engine::Engine::StepFrames(30);
  ExpectScale(subject_, 0.5f);
  engine::Engine::StepFrames(40);
  ExpectScale(subject_, 1);

  auto* other = engine::GameObject::Create("Other")->transform();
  // The curve is -1 + 4t, held between 1 and 3. After 12 frames t is 0.2 and the raw value -0.2,
  // so the scale stays at 1.
  TransformHelper::ScaleCurve(other, engine::AnimationCurve::Linear(0, -1, 1, 3), 1.0f, 1, 3);
  ExpectScale(other, 1);
  engine::Engine::StepFrames(12);  // curve below 0: clamped to min
  ExpectScale(other, 1);
  engine::Engine::StepFrames(60);  // curve at 3: clamped to max
  ExpectScale(other, 3);
}

TEST_F(TransformHelperTest, ScaleCurveAsyncEndsWhenTheTweenCompletes) {
  engine::Task<void> task =
      TransformHelper::ScaleCurveAsync(subject_, engine::AnimationCurve::Linear(0, 0, 1, 1), 0.5f);
  int frames = 0;
  // The frame limit ends the loop even if the task never completes.
  while (!task.IsDone() && frames < 120) {
    engine::Engine::Step();
    ++frames;
  }
  EXPECT_TRUE(task.IsDone());
  EXPECT_NEAR(frames, 30, 2);
  ExpectScale(subject_, 1);
}

TEST_F(TransformHelperTest, ScaleCurveOnADestroyedTransformDoesNothing) {
  // The reference is taken while the object still exists and used after its destruction. The task
  // must then come back already finished, not failed.
  engine::Ref<engine::Transform> gone(subject_);
  engine::Object::DestroyImmediate(subject_->gameObject());
  engine::Task<void> task = TransformHelper::ScaleCurveAsync(gone, engine::AnimationCurve::Linear(0, 0, 1, 1), 1);
  EXPECT_TRUE(task.IsDone());
  EXPECT_FALSE(task.IsFailed());
  TransformHelper::ScaleCurve(gone, engine::AnimationCurve::Linear(0, 0, 1, 1), 1);
  if (auto* peek = gone.Peek()) {
    EXPECT_EQ(peek->localScale(), Vector3(2, 3, 4));
  }
}

// The tween dies with its target and never completes; the waiting task is left suspended and
// must be released at shutdown without leaking.
TEST_F(TransformHelperTest, ATargetDestroyedMidwayStopsTheScaleAndLeavesTheTaskWaiting) {
  engine::Task<void> task = TransformHelper::ScaleCurveAsync(subject_, engine::AnimationCurve::Linear(0, 0, 1, 1), 1);
  engine::Engine::StepFrames(10);
  engine::Object::Destroy(subject_->gameObject());
  // 10 + 70 frames exceed the 60 a full tween needs, so the task is not just late.
  engine::Engine::StepFrames(70);
  EXPECT_FALSE(task.IsDone());
  task.Forget();
}

TEST_F(TransformHelperTest, ContainerTakesTheTargetsPlaceAndKeepsItsWorldPose) {
  auto* holder = engine::GameObject::Create("Holder")->transform();
  holder->setPosition({10, 0, 0});
  subject_->SetParent(holder, false);
  subject_->setLocalPosition({1, 2, 0});
  subject_->setRotation(Quaternion::Euler(0, 0, 30));
  // Holder (10, 0, 0) plus local (1, 2, 0) puts the subject at (11, 2, 0) in the world, which the
  // reparenting must preserve.
  const Vector3 world = subject_->position();

  engine::Transform* out = nullptr;
  engine::Transform* container = TransformHelper::CreateContainerForAnimation(subject_, out, Vector3::zero);
  EXPECT_EQ(container, out);
  EXPECT_EQ(container->gameObject()->name(), "AnimContainer");
  EXPECT_EQ(container->parent(), holder);
  EXPECT_EQ(container->localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(container->rotation(), Quaternion::Euler(0, 0, 30));
  EXPECT_EQ(subject_->parent(), container);
  EXPECT_EQ(subject_->position(), world);
  EXPECT_EQ(subject_->localPosition(), Vector3::zero);
  EXPECT_EQ(subject_->lossyScale(), Vector3(2, 3, 4));

  engine::Transform* worldPlaced = nullptr;
  auto* loose = engine::GameObject::Create("Loose")->transform();
  // With false, the given position becomes the container's world position, while the child stays
  // at the origin.
  TransformHelper::CreateContainerForAnimation(loose, worldPlaced, Vector3(5, 5, 0), false);
  EXPECT_EQ(worldPlaced->position(), Vector3(5, 5, 0));
  EXPECT_EQ(loose->position(), Vector3::zero);
}

}  // namespace
