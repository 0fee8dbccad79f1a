#pragma once
// The device haptics library as the game calls it: a built-in preset, one emphasis pulse, or a
// constant vibration. Requests go to the installed back end (the desktop one by default).
#include <memory>

#include "sdk/haptics/VibrationBackend.h"
#include "sdk/haptics/VibrationPreset.h"

namespace Vibration {

class VibrationLibrary {
 public:
  VibrationLibrary() = delete;

  // A number that names no preset plays nothing.
  static void PlayPreset(VibrationPreset preset);
  // Amplitude and frequency are clamped to 0..1.
  static void PlayEmphasis(float amplitude, float frequency);
  // Amplitude and frequency are clamped to 0..1; a duration of 0 or less plays nothing.
  static void PlayConstant(float amplitude, float frequency, float duration);

  // Null puts the default desktop back end back.
  static void SetBackend(std::shared_ptr<VibrationBackend> backend);
  static VibrationBackend& Backend();
  static void ResetForTests();
};

}  // namespace Vibration
