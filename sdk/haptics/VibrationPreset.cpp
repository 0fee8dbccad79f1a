/*
 * Gives each preset its member name as a view of a string literal, so the result stays valid for
 * the whole run and needs no copy.
 */
#include "sdk/haptics/VibrationPreset.h"

namespace Vibration {

std::string_view ToString(VibrationPreset preset) {
  switch (preset) {
    case VibrationPreset::Selection: return "Selection";
    case VibrationPreset::Success: return "Success";
    case VibrationPreset::Warning: return "Warning";
    case VibrationPreset::Failure: return "Failure";
    case VibrationPreset::LightImpact: return "LightImpact";
    case VibrationPreset::MediumImpact: return "MediumImpact";
    case VibrationPreset::HeavyImpact: return "HeavyImpact";
    case VibrationPreset::RigidImpact: return "RigidImpact";
    case VibrationPreset::SoftImpact: return "SoftImpact";
  }
  // A number cast to the enum, such as 9, matches no case and ends here.
  return "?";
}

}  // namespace Vibration
