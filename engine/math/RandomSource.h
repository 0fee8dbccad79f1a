#pragma once
// A seedable uniform source. Built only on the raw 32-bit output of std::mt19937, whose
// sequence the standard fixes, so a seed gives the same numbers with every standard library.
#include <cstdint>
#include <random>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomSource {
 public:
  RandomSource();  // seeded from the system's entropy source
  explicit RandomSource(uint32_t seed) : engine_(seed) {}

  void InitState(uint32_t seed) { engine_.seed(seed); }
  uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

  // In [0, 1], both ends included.
  float value();
  // In [min, max], both ends included; the bounds may come in either order.
  float Range(float min, float max);
  // In [min, max), max excluded; min when the range is empty. With max < min the result lies
  // in (max, min].
  int Range(int min, int max);
  // A point in the unit disc, uniform over its area.
  Vector2 insideUnitCircle();
  // A point on the unit sphere, uniform over its surface.
  Vector3 onUnitSphere();
  // A point in the unit ball, uniform over its volume.
  Vector3 insideUnitSphere();

 private:
  uint32_t Below(uint32_t bound);
  std::mt19937 engine_;
};

}  // namespace engine
