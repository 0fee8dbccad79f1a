#pragma once
// The process-wide random source that engine, framework and game draw from. It starts from a
// fresh seed; InitState makes every later draw repeatable. Main thread only.
#include <cstdint>

#include "engine/math/RandomSource.h"

namespace engine {

struct Random {
  static RandomSource& Shared();

  static void InitState(uint32_t seed) { Shared().InitState(seed); }
  static float value() { return Shared().value(); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
  static Vector3 onUnitSphere() { return Shared().onUnitSphere(); }
  static Vector3 insideUnitSphere() { return Shared().insideUnitSphere(); }
};

}  // namespace engine
