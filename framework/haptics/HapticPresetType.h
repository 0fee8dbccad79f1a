/*
 * Names the built-in haptic presets, with explicit numbers so that reordering members cannot
 * renumber them.
 */
#pragma once
#include <cstdint>

namespace Solvane::HapticsCore {

enum class HapticPresetType : int32_t {
  Selection = 0,
  LightImpact = 1,
  MediumImpact = 2,
  HeavyImpact = 3,
  RigidImpact = 4,
  SoftImpact = 5,
  Success = 6,
  Failure = 7,
  Warning = 8,
};

}  // namespace Solvane::HapticsCore
