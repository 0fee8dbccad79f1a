#pragma once
// What actually makes the device vibrate: the phone's motor on a device build, a log line or
// nothing on the desktop, a journal in tests.
#include "sdk/haptics/VibrationPreset.h"

namespace Vibration {

class VibrationBackend {
 public:
  virtual ~VibrationBackend() = default;
  virtual void Preset(VibrationPreset preset) = 0;
  virtual void Emphasis(float amplitude, float frequency) = 0;
  virtual void Constant(float amplitude, float frequency, float duration) = 0;
};

}  // namespace Vibration
