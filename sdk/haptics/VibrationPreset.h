#pragma once
// The device haptics library's built-in presets, numbered as the library numbers them.
#include <string_view>

namespace Vibration {

enum class VibrationPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

// The member name, or "?" for a number that names no preset.
std::string_view ToString(VibrationPreset preset);

}  // namespace Vibration
