/*
 * Checks that TRS matrices, their products and inverses agree with transforming points step by
 * step. Pose builds the matrices from readable Euler angles, and kPoses supplies shared samples
 * that several tests use, some of them by index. Other cases are written out directly: a flattened
 * matrix, an axis swap and a projective row, which a plain pose does not cover. Comparisons use
 * the types' own equality, which has to absorb the rounding of the rotations.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathPrinters.h"

using namespace engine;

namespace {

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
  Matrix4x4 Trs() const { return Matrix4x4::TRS(position, Quaternion::Euler(euler), scale); }
};

// Tests pick entries 2 and 3 by index and depend on their scales, so append new poses at the end.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 7}, {30, 45, 60}, {2, 0.5f, 3}},
    {{10, -10, 0}, {0, 0, 180}, {-1, 1, 1}},  // a mirror
};

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // forward * 2 -> turned to right * 2 -> moved by (10, 0, 0)
  EXPECT_EQ(m.MultiplyPoint3x4(Vector3::forward), Vector3(12, 0, 0));
  EXPECT_EQ(m.MultiplyPoint(Vector3::forward), Vector3(12, 0, 0));
  // Directions ignore position, so only scale and rotation apply.
  EXPECT_EQ(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0));  // no translation
  EXPECT_EQ(m.GetColumn(3), Vector4(10, 0, 0, 1));
}

TEST(Matrix4x4Test, InverseRoundTripsEveryPose) {
  // Three different nonzero components make a swapped or negated axis visible.
  const Vector3 p(0.25f, -3, 8);
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(::testing::PrintToString(pose.euler));
    const Matrix4x4 m = pose.Trs();
    const Matrix4x4 inv = m.inverse();
    // The inverse is checked from both sides, and the points below are also sent both ways.
    EXPECT_EQ(m * inv, Matrix4x4::identity);
    EXPECT_EQ(inv * m, Matrix4x4::identity);
    EXPECT_EQ(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_EQ(m.MultiplyPoint3x4(inv.MultiplyPoint3x4(p)), p);
  }
}

// A parent-child chain: local-to-world is parent * child, and the world pose of a point matches
// applying the child's then the parent's transform by hand.
TEST(Matrix4x4Test, ProductComposesAHierarchy) {
  // The child turns local (0, 1, 0) into (-1, 0, 0), and its offset of (1, 0, 0) brings that to
  // the parent's origin, so the world point is the parent's position, (-4, 0.5, 7).
  const Pose parent = kPoses[2], child = {{1, 0, 0}, {0, 0, 90}, {1, 1, 1}};
  const Matrix4x4 world = parent.Trs() * child.Trs();
  const Vector3 local(0, 1, 0);
  const Vector3 byHand = parent.position + Quaternion::Euler(parent.euler) *
                                               Vector3::Scale(parent.scale, child.position +
                                                                                Quaternion::Euler(child.euler) * local);
  EXPECT_EQ(world.MultiplyPoint3x4(local), byHand);
  EXPECT_EQ(world.inverse().MultiplyPoint3x4(byHand), local);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
  // A y scale of 0 flattens space, so no inverse exists. The zero matrix is the signal for that,
  // and callers can test for it instead of meeting infinities or NaN.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1});
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
  EXPECT_NEAR(flat.determinant(), 0.0f, 1e-6f);
}

TEST(Matrix4x4Test, ZerosOnTheDiagonalAreNotSingular) {
  Matrix4x4 swapXY = Matrix4x4::zero;
  // The matrix is invertible although its first two diagonal entries are 0. An elimination that
  // divided by them without exchanging rows would break here.
  swapXY(0, 1) = swapXY(1, 0) = swapXY(2, 2) = swapXY(3, 3) = 1;
  swapXY(1, 3) = 5;
  const Vector3 p(1, 2, 3);
  // x takes the old y, 2, and y takes the old x plus the offset, 1 + 5 = 6.
  EXPECT_EQ(swapXY.MultiplyPoint3x4(p), Vector3(2, 6, 3));
  EXPECT_EQ(swapXY.inverse().MultiplyPoint3x4(Vector3(2, 6, 3)), p);
}

TEST(Matrix4x4Test, DeterminantIsTheVolumeScale) {
  // Only scale counts: 2 * 0.5 * 3 = 3. The mirror in the next pose makes the sign negative.
  EXPECT_NEAR(kPoses[2].Trs().determinant(), 3.0f, 1e-5f);
  EXPECT_NEAR(kPoses[3].Trs().determinant(), -1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Matrix4x4::identity.determinant(), 1);
}

TEST(Matrix4x4Test, MultiplyPointDividesByWWhereMultiplyPoint3x4DoesNot) {
  Matrix4x4 m = Matrix4x4::identity;
  m(3, 2) = 1;  // w = z + 1: a projective row, as in a perspective camera
  EXPECT_EQ(m.MultiplyPoint({2, 4, 1}), Vector3(1, 2, 0.5f));
  EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 1}), Vector3(2, 4, 1));
  EXPECT_EQ(m * Vector4(2, 4, 1, 1), Vector4(2, 4, 1, 2));
  // The bottom row is not (0, 0, 0, 1), so an inverse that assumed an affine matrix would fail
  // this check.
  EXPECT_EQ(m.inverse() * m, Matrix4x4::identity);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
  const Matrix4x4 m = kPoses[2].Trs();
  EXPECT_EQ(m.transpose().GetRow(1), m.GetColumn(1));
  // A pure rotation's inverse is its transpose.
  const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(30, 45, 60));
  EXPECT_EQ(r.transpose(), r.inverse());
}

}  // namespace
