/*
 * Writes one Info line per request when the flag given at construction is set; otherwise a request
 * returns before any text is formatted.
 */
#include "sdk/haptics/DesktopVibrationBackend.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace Vibration {

void DesktopVibrationBackend::Preset(VibrationPreset preset) {
  if (logRequests_) engine::Log::Info(fmt::format("[Vibration] preset {}", ToString(preset)));
}

void DesktopVibrationBackend::Emphasis(float amplitude, float frequency) {
  if (logRequests_) engine::Log::Info(fmt::format("[Vibration] emphasis {:.2f} {:.2f}", amplitude, frequency));
}

// Amplitude 0.5, frequency 0.25 and duration 0.1 give "[Vibration] constant 0.50 0.25 for 0.10 s".
void DesktopVibrationBackend::Constant(float amplitude, float frequency, float duration) {
  if (logRequests_)
    engine::Log::Info(fmt::format("[Vibration] constant {:.2f} {:.2f} for {:.2f} s", amplitude, frequency, duration));
}

}  // namespace Vibration
