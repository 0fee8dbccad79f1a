#include "engine/math/RandomSource.h"

#include <chrono>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

uint32_t FreshSeed() {
  // random_device may throw where no entropy source exists (some sandboxes, the browser).
  try {
    std::random_device device;
    return device();
  } catch (const std::exception&) {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

RandomSource::RandomSource() : engine_(FreshSeed()) {}

// 24 bits fill a float's mantissa exactly, so every value is equally likely and 1 is reachable.
float RandomSource::value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

// The clamp keeps rounding in min + (max - min) * t from stepping past either bound.
float RandomSource::Range(float min, float max) {
  float r = min + (max - min) * value();
  return Mathf::Clamp(r, Mathf::Min(min, max), Mathf::Max(min, max));
}

int RandomSource::Range(int min, int max) {
  if (min == max) return min;
  if (min < max) return static_cast<int>(static_cast<int64_t>(min) + Below(static_cast<uint32_t>(int64_t{max} - min)));
  return static_cast<int>(static_cast<int64_t>(min) - Below(static_cast<uint32_t>(int64_t{min} - max)));
}

// Rejects the top partial block of the 32-bit range so that no residue is favoured.
uint32_t RandomSource::Below(uint32_t bound) {
  const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  uint32_t u = NextUInt();
  while (u >= limit) u = NextUInt();
  return u % bound;
}

Vector2 RandomSource::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomSource::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 RandomSource::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
