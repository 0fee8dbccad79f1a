/*
 * Runs a short pass over rotations, matrices, scalar helpers, colours and rectangles, with one or
 * a few small cases for each behaviour. Vector results go through ExpectNear, which has an
 * explicit tolerance, while rotations and matrices are compared with their own operators.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {

// Checks each component against an absolute tolerance and carries on after a mismatch, so one call
// can report up to three failures.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, EulerAnglesRotateTheWayALeftHandedFrameDoes) {
  struct Case {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      // z applies first, then x, then y
      {{90, 90, 0}, Vector3::up, Vector3::right},
      {{0, 90, 90}, Vector3::right, Vector3::up},
  };
  // For Euler (90, 90, 0) the x turn takes up to forward, then the y turn takes forward to right.
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 120), Vector3(80, 10, 5)}) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Rotations are compared instead of angles, because different Euler triples can describe the
    // same rotation.
    EXPECT_TRUE(q == back) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(QuaternionTest, LookRotationFacesTheTargetWithUpKept) {
  Quaternion q = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(q * Vector3::forward, Vector3(1, 0, 1).normalized());
  ExpectNear(q * Vector3::up, Vector3::up);
  // Here the target is parallel to up, so up cannot be kept and only the forward axis is checked.
  ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(QuaternionTest, SlerpEndsAndMiddle) {
  Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0) == a);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 1) == b);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-2f);
}

TEST(MatrixTest, TrsInverseRoundTripsPoints) {
  Matrix4x4 m = Matrix4x4::TRS({3, -2, 5}, Quaternion::Euler(15, 40, 70), {2, 0.5f, 3});
  Matrix4x4 inv = m.inverse();
  // The origin isolates the translation: m sends it to (3, -2, 5) and the inverse must bring it
  // back. The looser tolerance leaves room for rounding across two transforms.
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-10, 4, 0.5f)})
    ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
  EXPECT_TRUE(m * inv == Matrix4x4::identity());
}

TEST(MathfTest, RoundingClampingAndRepeating) {
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  // PingPong runs up to 3 and back down, so 4 is one past the turn and gives 2.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // A full step would give 12, so the result stops at 10.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

TEST(ColorRectTest, BytesAndContainment) {
  EXPECT_EQ(Color::FromRGBA32(255, 128, 0, 64).ToRGBA32(), 0xFF800040u);
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 2}));
  // The two share the unit square from (9, 4) to (10, 5), whereas the next rectangle only touches
  // the edge at x = 10.
  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 2, 2)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 2, 2)));
}

}  // namespace
