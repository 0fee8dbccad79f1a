#pragma once
// Rotations in a left-handed frame (x right, y up, z forward). Euler angles are degrees and
// apply z first, then x, then y; positive angles follow the left-hand rule (thumb along the axis).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static const Quaternion identity;

  // a * b rotates by b first, then by a.
  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Vector3 operator*(const Vector3& v) const {
    float x2 = x * 2, y2 = y * 2, z2 = z * 2;
    float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
  }
  // Equal when they describe the same rotation within about 0.16 degrees; q and -q are equal.
  constexpr bool operator==(const Quaternion& o) const { return Mathf::Abs(Dot(*this, o)) > 0.999999f; }
  constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static constexpr Quaternion Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < 1e-12f) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  static Quaternion Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
  }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // A zero axis gives the identity.
  static Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero) return identity;
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up) * AngleAxis(xDeg, Vector3::right) * AngleAxis(zDeg, Vector3::forward);
  }
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Angles in [0, 360) that Euler() turns back into this rotation; x comes out in [0, 90] or
  // [270, 360), and at x = +-90 the whole turn about the vertical goes into y (z is 0).
  Vector3 eulerAngles() const;

  // Forward axis along `forward`, up axis as close to `up` as possible. A zero forward gives the
  // identity; an up parallel to forward falls back to the shortest turn from world forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Both take the shorter way round and clamp t to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Degrees between two rotations, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace engine
