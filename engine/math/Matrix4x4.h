#pragma once
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column vectors: p' = M * p, so A * B applies B first. Stored as m[row][column].
struct Matrix4x4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static const Matrix4x4 identity, zero;

  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Rotate(const Quaternion& r) { return TRS(Vector3::zero, r, Vector3::one); }
  static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero, Quaternion::identity, s); }

  constexpr float operator()(int row, int col) const { return m[row][col]; }
  constexpr float& operator()(int row, int col) { return m[row][col]; }
  constexpr Vector4 GetRow(int row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }
  constexpr Vector4 GetColumn(int col) const { return {m[0][col], m[1][col], m[2][col], m[3][col]}; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  // Element-wise within 1e-5, enough for matrices built from float transforms.
  bool operator==(const Matrix4x4& o) const;
  bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

  Vector3 MultiplyPoint(const Vector3& p) const;     // full 4x4, with the divide by w
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine only, the fast path for transforms
  Vector3 MultiplyVector(const Vector3& v) const;    // no translation
  // General inverse; a singular matrix (a zero scale, say) gives the zero matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}};

}  // namespace engine
