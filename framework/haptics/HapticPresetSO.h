/*
 * Holds one designer-made vibration as data; Haptics reads the mode to choose between a pulse and
 * a timed vibration.
 */
#pragma once
#include <string>

#include "engine/data/ScriptableObject.h"
#include "framework/haptics/HapticPlaybackMode.h"

namespace Solvane::HapticsCore {

class HapticPresetSO : public engine::ScriptableObject {
 public:
  HapticPresetSO() { setName("New Haptic Preset"); }

  std::string description;  // the designer's note
  HapticPlaybackMode playbackMode = HapticPlaybackMode::Emphasis;
  // Haptics passes this on as the amplitude.
  float intensity = 0.5f;
  float frequency = 0.5f;
  float duration = 0.1f;  // seconds, Constant mode only
};

}  // namespace Solvane::HapticsCore
