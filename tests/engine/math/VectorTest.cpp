/*
 * Covers the arithmetic, geometry and conversions of the 2-, 3- and 4-component vectors. EXPECT_EQ
 * on vectors uses their tolerant operator==, so it accepts tiny float noise; where a bit-exact
 * result matters, a single component is compared instead. Interpolation and stepping are tested at
 * and past their limits, and normalizing and angles also with vectors too short to have a
 * direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathPrinters.h"

using namespace engine;

namespace {

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
  // Swapping the operands flips the sign, so argument order matters to callers.
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

TEST(VectorTest, EqualityToleratesFloatNoiseOnly) {
  const Vector3 p(1, 2, 3);
  EXPECT_EQ(p, p + Vector3(1e-6f, -1e-6f, 0));
  // The tolerance for Vector3 lies between these two offsets: 1e-6 is equal, 1e-4 is not.
  EXPECT_NE(p, p + Vector3(1e-4f, 0, 0));
  EXPECT_EQ(Vector2(1, 2), Vector2(1, 2.000001f));
  EXPECT_NE(Vector2(1, 2), Vector2(1, 2.001f));
  EXPECT_NE(Vector4(0, 0, 0, 1), Vector4::zero);
}

// A piece flying home at 10 units/s over 3 units, at 60 frames per second.
TEST(VectorTest, MoveTowardsReachesTheTargetExactlyWithoutOvershoot) {
  const Vector3 target(3, 0, 0);
  Vector3 p = Vector3::zero;
  int frames = 0;
  float lastDistance = Vector3::Distance(p, target);
  // The frame limit ends the loop if the position stops advancing, so a fault shows up as a failed
  // count and not as a hang.
  while (Vector3::Distance(p, target) >= 0.01f && frames < 100) {
    p = Vector3::MoveTowards(p, target, 10.0f / 60.0f);
    float d = Vector3::Distance(p, target);
    EXPECT_LE(d, lastDistance);
    EXPECT_LE(p.x, target.x);
    lastDistance = d;
    ++frames;
  }
  // Each frame covers 10 / 60 of a unit, and 3 / (1/6) = 18.
  EXPECT_EQ(frames, 18);
  // A step longer than the rest lands bit-exactly on the target.
  EXPECT_EQ(Vector3::MoveTowards({2.9f, 0, 0}, target, 0.5f).x, 3.0f);
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5), Vector2(0, 1));
  // Already at the target, the distance is zero, and the step must not divide by it.
  EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
}

TEST(VectorTest, NormalizedIsUnitLengthOrZeroForTinyVectors) {
  EXPECT_FLOAT_EQ(Vector3(3, 4, 12).normalized().magnitude(), 1);
  EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
  // A vector this short gives zero instead of a direction made mostly of rounding noise.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
  Vector2 v(0, -5);
  v.Normalize();
  EXPECT_EQ(v, Vector2::down);
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().magnitude(), 1);
}

TEST(VectorTest, ClampMagnitudeShortensOnlyLongVectors) {
  EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), Vector3(0, 2, 0));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
  // The length is 10, so both components are halved to reach 5.
  EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
}

TEST(VectorTest, AnglesAreInDegrees) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::left), 180);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3(2, 0, 0)), 45);
  // A zero vector has no direction; the angle is defined as 0, not NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
  // The third argument is the axis that sets the sign: seen about up, forward to right is
  // positive, and the reverse is negative.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90);
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::up, Vector2(-1, -1)), 135);
}

TEST(VectorTest, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vector3 a(0, 0, 0), b(2, 4, 6);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(4, 8, 12));
  // A negative t clamps to 0 and yields the start point.
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, -1), Vector2::zero);
  EXPECT_EQ(Vector4::Lerp(Vector4::zero, Vector4::one, 0.25f), Vector4(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(VectorTest, ComponentWiseHelpers) {
  const Vector3 a(1, 5, -2), b(3, 2, -4);
  EXPECT_EQ(Vector3::Min(a, b), Vector3(1, 2, -4));
  EXPECT_EQ(Vector3::Max(a, b), Vector3(3, 5, -2));
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(3, 10, 8));
  EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
  EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 21);
  // The axis need not be unit length: the dot product 8 over the squared length 4 scales (0, 2, 0)
  // by 2.
  EXPECT_EQ(Vector3::Project({3, 4, 0}, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), Vector3(3, 0, 5));
}

TEST(VectorTest, ConversionsDropOrZeroTheMissingComponents) {
  Vector2 flat = Vector3(1, 2, 3);
  EXPECT_EQ(flat, Vector2(1, 2));
  Vector3 lifted = Vector2(1, 2);
  EXPECT_EQ(lifted, Vector3(1, 2, 0));
  // The fourth component is simply dropped; the others are not divided by it.
  Vector3 fromFour = Vector4(1, 2, 3, 4);
  EXPECT_EQ(fromFour, Vector3(1, 2, 3));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
  // Mixed arithmetic goes through the left operand's type.
  EXPECT_EQ(Vector3(1, 1, 1) + Vector2(1, 1), Vector3(2, 2, 1));
}

}  // namespace
