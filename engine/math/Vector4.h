/*
 * Four-component float vector arithmetic, used for homogeneous coordinates and for matrix rows and
 * columns. Here w is an ordinary fourth component: it counts in dot products, lengths, distances
 * and equality. Going down to Vector3 or Vector2 is implicit, while coming up from them must be
 * spelled out.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Explicit so that `matrix * point` cannot silently become a w = 0 direction.
  explicit constexpr Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // z and w keep their default of 0.
  explicit constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
  // Drops w without dividing by it, so a projected point needs its perspective divide before this
  // conversion.
  constexpr operator Vector3() const { return {x, y, z}; }
  // Needed beside the Vector3 conversion, since C++ will not chain two user-defined conversions
  // implicitly.
  constexpr operator Vector2() const { return {x, y}; }

  static const Vector4 zero, one;

  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
  // Approximate, with the same 1e-10 squared-distance tolerance as Vector3.
  constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

  constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    float m = magnitude();
    // Divides by the four-dimensional length, not by w: (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8).
    // Lengths up to 1e-5 give zero.
    return m > 1e-5f ? *this / m : zero;
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Blends w like the rest, so two points with w = 1 keep w = 1 up to rounding.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

}  // namespace engine
