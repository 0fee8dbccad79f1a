/*
 * Builds rotations from directions, reads them back as Euler angles, and blends or measures
 * between two of them. Slerp and RotateTowards share one spherical blend and differ in how they
 * pick its fraction, and LookRotation hands a degenerate up vector to FromToRotation. Since q and
 * -q are the same rotation, the blends flip one input when the dot product is negative, and Angle
 * takes its absolute value.
 */
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

float Wrap360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  // Float noise just below a full turn reads as 0, so that identity-like rotations give (0, 0, 0).
  if (r >= 359.9995 || r == 0) return 0.0f;
  return static_cast<float>(r);
}

Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  // After the flip the dot product is at least 0, so theta is at most 90 degrees and its sine
  // stays clear of zero once the near-parallel case is gone.
  Quaternion b = Quaternion::Dot(a, bIn) < 0 ? Negated(bIn) : bIn;
  float cosTheta = Quaternion::Dot(a, b);
  if (cosTheta > 0.9995f) {
    // Nearly parallel: sin(theta) would divide by almost zero.
    return Quaternion::Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(Mathf::Clamp(cosTheta, -1.0f, 1.0f));
  float sa = std::sin((1 - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return Quaternion::Normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

}  // namespace

// Decomposes R = Ry * Rx * Rz in double precision; x comes from atan2 rather than asin so it
// stays accurate near +-90 degrees.
Vector3 Quaternion::eulerAngles() const {
  double n = std::sqrt(static_cast<double>(Dot(*this, *this)));
  if (n < 1e-12) return Vector3::zero;
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  double m02 = 2 * (qx * qz + qw * qy), m12 = 2 * (qy * qz - qw * qx), m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  // m10 and m11 are cos(x) times the sine and cosine of z, so this is |cos(x)|; being
  // non-negative, it keeps ex within -90 to 90.
  double cosX = std::hypot(m10, m11);
  double ex = std::atan2(-m12, cosX), ey, ez;
  if (cosX > 1e-6) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // At x = +-90 the y and z turns share an axis. With z fixed at 0 the first column is (cos y,
    // 0, -sin y), which yields y alone.
    double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return {Wrap360(ex * kToDegrees), Wrap360(ey * kToDegrees), Wrap360(ez * kToDegrees)};
}

Quaternion Quaternion::LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  Vector3 f = forwardIn.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity;
  Vector3 r = Vector3::Cross(upIn, f);
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  // The rotation matrix has the columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch divides by s, four times a component whose size is at least one half, so s stays
  // well away from zero. Facing backwards gives trace -1 and m11 = 1, so the y branch runs with s
  // = 4 and q = (0, 1, 0, 0).
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f) return identity;
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity;
  if (d < -0.999999f) {
    // Opposite: any axis at right angles to `from` will do.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // This is (axis * sin(half), cos(half)) scaled by 2 * cos(half), so normalising is enough. Both
  // parts vanish for opposite vectors, hence the branch above.
  return Normalize({c.x, c.y, c.z, 1 + d});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, bIn) < 0 ? Negated(bIn) : bIn;
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // 90 degrees apart with a limit of 30 gives t = 1/3. Only the top is capped, so a negative limit
  // turns away from `to`.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  // acos gives half the turn, hence the doubling. The cutoff matches operator==, so rotations that
  // compare equal measure 0.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace engine
