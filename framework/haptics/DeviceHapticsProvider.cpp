/*
 * Passes haptic requests on to the vibration library, translating only the preset type. Amplitude,
 * frequency and duration go through unchanged, with no range check here. Rate limiting and the
 * on/off switch belong to Haptics, so a direct call to this provider bypasses both.
 */
#include "framework/haptics/DeviceHapticsProvider.h"

#include <optional>

#include "sdk/haptics/VibrationLibrary.h"

namespace Solvane::HapticsCore::Device {
namespace {

using Vibration::VibrationPreset;

// Same names, different numbers on the library's side.
std::optional<VibrationPreset> Translate(HapticPresetType type) {
  // Each member is mapped by name because a numeric cast would select the wrong preset. A value
  // outside the enumeration matches no case and falls through to the empty result.
  switch (type) {
    case HapticPresetType::Selection: return VibrationPreset::Selection;
    case HapticPresetType::LightImpact: return VibrationPreset::LightImpact;
    case HapticPresetType::MediumImpact: return VibrationPreset::MediumImpact;
    case HapticPresetType::HeavyImpact: return VibrationPreset::HeavyImpact;
    case HapticPresetType::RigidImpact: return VibrationPreset::RigidImpact;
    case HapticPresetType::SoftImpact: return VibrationPreset::SoftImpact;
    case HapticPresetType::Success: return VibrationPreset::Success;
    case HapticPresetType::Failure: return VibrationPreset::Failure;
    case HapticPresetType::Warning: return VibrationPreset::Warning;
  }
  return std::nullopt;
}

}  // namespace

void DeviceHapticsProvider::PlayEmphasis(float amplitude, float frequency) {
  Vibration::VibrationLibrary::PlayEmphasis(amplitude, frequency);
}

void DeviceHapticsProvider::PlayConstant(float amplitude, float frequency, float duration) {
  Vibration::VibrationLibrary::PlayConstant(amplitude, frequency, duration);
}

void DeviceHapticsProvider::PlayPreset(HapticPresetType type) {
  // An empty translation skips the library call.
  if (auto preset = Translate(type)) Vibration::VibrationLibrary::PlayPreset(*preset);
}

}  // namespace Solvane::HapticsCore::Device
