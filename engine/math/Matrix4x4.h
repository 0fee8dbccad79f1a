#pragma once
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column vectors: p' = M * p. m[row][column].
struct Matrix4x4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero, Quaternion::identity, s); }

  float operator()(int row, int col) const { return m[row][col]; }
  float& operator()(int row, int col) { return m[row][col]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  bool operator==(const Matrix4x4& o) const;

  Vector3 MultiplyPoint(const Vector3& p) const;     // with the projective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine only
  Vector3 MultiplyVector(const Vector3& v) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
};

}  // namespace engine
