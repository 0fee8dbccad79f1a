/*
 * Pins the rotation conventions: a left-handed frame, angles in degrees, Euler turns about z, then
 * x, then y, and products that apply the right operand first. Most tests rotate a known axis and
 * compare where it lands, which avoids depending on the signs of the quaternion's components.
 * Quaternion equality means the same rotation, so q equals -q. Reading Euler angles back has its
 * own tests, since many triples give one rotation and the result must come out in one chosen form.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/RandomSource.h"
#include "tests/engine/math/MathPrinters.h"

using namespace engine;

namespace {

// The range is half open: 360 itself must be reported as 0.
void ExpectInTurn(const Vector3& e) {
  for (float angle : {e.x, e.y, e.z}) {
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
  }
}

// The cases with two or three angles only pass with z applied first, then x, then y.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler, in, out;
  };
  // In (90, 0, 90) the z turn takes right to up, then the x turn takes up to forward. With x
  // first, right would stay put and end at up instead.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},   {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{0, 0, 90}, Vector3::right, Vector3::up},        {{0, -90, 0}, Vector3::forward, Vector3::left},
      {{0, 180, 0}, Vector3::forward, Vector3::back},   {{90, 90, 0}, Vector3::forward, Vector3::down},
      {{0, 90, 90}, Vector3::right, Vector3::up},       {{90, 0, 90}, Vector3::right, Vector3::forward},
      {{90, 90, 90}, Vector3::right, Vector3::right},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quaternion::Euler(c.euler) * c.in, c.out) << "Euler" << ::testing::PrintToString(c.euler);
  }
}

TEST(QuaternionTest, EulerAnglesReadBackTheAnglesInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // The x angle comes back within 90 degrees of level, as 0 to 90 or 270 to 360. A pitch of 120
  // therefore reads as 60 with y and z both turned by 180, which is the same rotation.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},        {{10, 20, 30}, {10, 20, 30}},  {{0, -90, 0}, {0, 270, 0}},
      {{-30, 0, 0}, {330, 0, 0}},    {{350, 10, 200}, {350, 10, 200}}, {{80, 170, 300}, {80, 170, 300}},
      {{120, 0, 0}, {60, 180, 180}}, {{0, 720 + 45, -45}, {0, 45, 315}}, {{89.9f, 45, 10}, {89.9f, 45, 10}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    SCOPED_TRACE(::testing::PrintToString(c.in));
    // The case at 89.9 degrees lies close to the vertical, where a tiny rounding error in the
    // quaternion grows into a much larger error in the angles.
    EXPECT_NEAR(e.x, c.out.x, 2e-3f);
    EXPECT_NEAR(e.y, c.out.y, 2e-3f);
    EXPECT_NEAR(e.z, c.out.z, 2e-3f);
  }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockPutTheVerticalTurnIntoY) {
  // With x at 90 or -90, y and z turn about the same line, so only their combination survives.
  // (90, 30, 45) is the same rotation as (90, -15, 0), and (-90, 10, 20) the same as (-90, 30, 0).
  for (Vector3 in : {Vector3(90, 30, 45), Vector3(-90, 10, 20), Vector3(90, 0, 0)}) {
    Quaternion q = Quaternion::Euler(in);
    Vector3 e = q.eulerAngles();
    SCOPED_TRACE(::testing::PrintToString(in));
    EXPECT_NEAR(e.x, in.x > 0 ? 90 : 270, 1e-3f);
    EXPECT_EQ(e.z, 0.0f);
    // The angles differ from the input by design, so the rotation they rebuild is what has to
    // match.
    EXPECT_EQ(Quaternion::Euler(e), q);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTripOverManyRotations) {
  // A fixed seed makes a failure at a given i repeatable.
  RandomSource rng(7);
  for (int i = 0; i < 500; ++i) {
    // Drawing into named variables fixes the order x, y, z. As arguments of one call the draws
    // could be evaluated in another order on another compiler, giving different rotations.
    const float ex = rng.Range(-360.0f, 360.0f), ey = rng.Range(-360.0f, 360.0f), ez = rng.Range(-360.0f, 360.0f);
    Quaternion q = Quaternion::Euler(ex, ey, ez);
    Vector3 e = q.eulerAngles();
    ExpectInTurn(e);
    // Measuring the angle between the two rotations leaves aside which Euler triple was chosen.
    ASSERT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.01f) << i;
  }
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
  // The pitch takes forward to down, which the yaw leaves alone. In the reverse order the yaw
  // takes forward to right, which the pitch leaves alone.
  EXPECT_EQ((yaw * pitch) * Vector3::forward, Vector3::down);
  EXPECT_EQ((pitch * yaw) * Vector3::forward, Vector3::right);
  const Vector3 v(1, 2, 3);
  EXPECT_EQ((yaw * pitch) * v, yaw * (pitch * v));
  EXPECT_EQ(Quaternion::identity * v, v);
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(30, 60, 90);
  const Vector3 v(1, -2, 3);
  EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
  EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity);
  // This quaternion has length 2, so multiplying by its conjugate alone would give w = 4; dividing
  // by the squared length brings it to 1.
  const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
  Quaternion product = Quaternion::Inverse(doubled) * doubled;
  EXPECT_NEAR(product.w, 1.0f, 1e-6f);  // a true inverse, not just the conjugate
}

TEST(QuaternionTest, EqualityMeansTheSameRotation) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(q, (Quaternion{-q.x, -q.y, -q.z, -q.w}));
  EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
  EXPECT_FLOAT_EQ(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0);
  // A turn of 270 degrees is 90 the other way, and Angle reports the shorter one.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90, 1e-3f);
}

TEST(QuaternionTest, AngleAxisNormalizesTheAxis) {
  EXPECT_EQ(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
  // A zero axis has no direction to turn about, so the result is no rotation.
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUp) {
  const Vector3 dir(1, 2, 3);
  const Quaternion q = Quaternion::LookRotation(dir);
  EXPECT_EQ(q * Vector3::forward, dir.normalized());
  EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-6f);  // no roll
  EXPECT_GT((q * Vector3::up).y, 0.0f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
  // With right as the up hint, the object still faces forward but is rolled until its up axis
  // points right.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right);
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
  // A zero direction cannot be faced and falls back to the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  // Straight down with world up: the up hint is useless, the forward axis must still be right.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0));
}

// A billboard turns its forward axis away from (or at) the camera and reads the Euler angles.
TEST(QuaternionTest, LookRotationEulerAnglesForABillboard) {
  struct Case {
    Vector3 direction, euler;
  };
  // Positive x pitches down, so (0, -1, 1) gives 45 and (0, 1, 1) gives 315. Directions need not
  // be unit length.
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, 0}},   {{0, 0, -10}, {0, 180, 0}}, {{5, 0, -5}, {0, 135, 0}},
      {{-5, 0, 5}, {0, 315, 0}}, {{0, -1, 1}, {45, 0, 0}},   {{0, 1, 1}, {315, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.direction));
    Vector3 e = Quaternion::LookRotation(c.direction).eulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-3f);
    EXPECT_NEAR(e.y, c.euler.y, 1e-3f);
    EXPECT_NEAR(e.z, c.euler.z, 1e-3f);
  }
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::right) * Vector3::up, Vector3::right);
  // Opposite directions have a zero cross product and so no unique axis; any half turn that
  // reaches the target passes.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
  // Length does not matter, only direction.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::right, Vector3::right * 3), Quaternion::identity);
}

TEST(QuaternionTest, SlerpHitsItsEndpointsAndTakesTheShortWay) {
  const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0), a);
  EXPECT_EQ(Quaternion::Slerp(a, b, 1), b);
  EXPECT_EQ(Quaternion::Slerp(a, b, -1), a);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2), b);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
  // The negated quaternion is the same rotation, but interpolating to it directly would travel the
  // other 270 degrees. The midpoint must still be at 45.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
  // Nearly equal inputs must not divide by sin(0).
  Quaternion near = Quaternion::Slerp(a, Quaternion::Euler(0, 0.001f, 0), 0.5f);
  EXPECT_FALSE(std::isnan(near.w));
  EXPECT_EQ(near, a);
}

TEST(QuaternionTest, LerpAndRotateTowards) {
  const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
  // The plain average of these two has length cos(22.5 degrees), about 0.92, so a unit result
  // shows that Lerp normalizes.
  EXPECT_FLOAT_EQ(Quaternion::Dot(mid, mid), 1);
  EXPECT_EQ(mid, Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
  // The limit of 200 degrees exceeds the 90 to go, so the turn ends at b.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
}

}  // namespace
