/*
 * Checks and limits each request, then forwards it to one shared back end, so a back end called
 * through here gets amplitudes and frequencies within 0..1.
 */
#include "sdk/haptics/VibrationLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticState.h"
#include "sdk/haptics/DesktopVibrationBackend.h"

namespace Vibration {
namespace {

std::shared_ptr<VibrationBackend>& Current() {
  static std::shared_ptr<VibrationBackend> backend;
  return backend;
}

// NaN is tested first because clamp would hand it back unchanged. 1.7 becomes 1, -0.2 becomes 0.
float Unit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// Relies on the presets being numbered without gaps from Selection to SoftImpact; a preset added
// after SoftImpact is ignored until this bound moves.
bool IsKnown(VibrationPreset preset) {
  const int value = static_cast<int>(preset);
  return value >= static_cast<int>(VibrationPreset::Selection) && value <= static_cast<int>(VibrationPreset::SoftImpact);
}

}  // namespace

void VibrationLibrary::PlayPreset(VibrationPreset preset) {
  if (IsKnown(preset)) Backend().Preset(preset);
}

void VibrationLibrary::PlayEmphasis(float amplitude, float frequency) {
  Backend().Emphasis(Unit(amplitude), Unit(frequency));
}

void VibrationLibrary::PlayConstant(float amplitude, float frequency, float duration) {
  // Written as a negated comparison so that a NaN duration is dropped too.
  if (!(duration > 0.0f)) return;
  Backend().Constant(Unit(amplitude), Unit(frequency), duration);
}

void VibrationLibrary::SetBackend(std::shared_ptr<VibrationBackend> backend) { Current() = std::move(backend); }

VibrationBackend& VibrationLibrary::Backend() {
  auto& backend = Current();
  // Created on first use, and again after a reset or a null SetBackend.
  if (!backend) backend = std::make_shared<DesktopVibrationBackend>();
  return *backend;
}

void VibrationLibrary::ResetForTests() { Current().reset(); }

ENGINE_STATIC_RESET(VibrationLibrary, &VibrationLibrary::ResetForTests)

}  // namespace Vibration
