/*
 * Two-component float vector arithmetic for screen and UI work, passed by value and free of shared
 * mutable state. Lengths, distances and normalising all build on sqrMagnitude, and so does the
 * approximate equality. Conversion to and from Vector3 is implicit, so a Vector3 passed to these
 * functions loses its z without a warning.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Both ways implicit, as screen and UI code mixes them freely: z is dropped, or set to 0.
  constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
  constexpr operator Vector3() const { return {x, y, 0}; }

  // Only declared here, because Vector2 is still incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector2 zero, one, up, down, left, right;

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  // Component-wise, like Scale.
  constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
  // The sum is built in full before it is assigned, so v += v is fine.
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
  // Approximate, with the same 1e-10 squared-distance tolerance as Vector3.
  constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // At or below 1e-5 the direction is mostly rounding noise, so callers get zero rather than a
    // unit vector and must allow for it.
    return m > 1e-5f ? *this / m : zero;
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift. The zero test still matters
    // when maxDistanceDelta is negative, where the first test fails and the division below would
    // be 0 / 0.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    // From (0, 0) towards (3, 4) with a step of 2, dist is 5 and the result is (1.2, 1.6).
    return current + d / dist * maxDistanceDelta;
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    // Comparing squares leaves the square root to vectors that need shortening.
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
  }
  // Unsigned, in degrees; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& a, const Vector2& b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Positive counter-clockwise (from right towards up).
  static float SignedAngle(const Vector2& a, const Vector2& b) {
    // The sign comes from the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, so +90.
    return Angle(a, b) * Mathf::Sign(a.x * b.y - a.y * b.x);
  }
  // A quarter turn counter-clockwise with the length kept: right becomes up.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

}  // namespace engine
