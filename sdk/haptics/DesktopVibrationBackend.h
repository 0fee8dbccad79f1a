#pragma once
// Desktops have no motor: requests are dropped, or written to the log when asked for while
// tuning the feel of the game.
#include "sdk/haptics/VibrationBackend.h"

namespace Vibration {

class DesktopVibrationBackend : public VibrationBackend {
 public:
  explicit DesktopVibrationBackend(bool logRequests = false) : logRequests_(logRequests) {}

  void Preset(VibrationPreset preset) override;
  void Emphasis(float amplitude, float frequency) override;
  void Constant(float amplitude, float frequency, float duration) override;

 private:
  bool logRequests_;
};

}  // namespace Vibration
