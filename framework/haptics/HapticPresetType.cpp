#include "framework/haptics/HapticPresetType.h"

#include "engine/data/Registration.h"

namespace Solvane::HapticsCore {

ENGINE_REGISTRATION(HapticPresetType) {
  engine::RegisterEnum<HapticPresetType>("HapticPresetType")
      .Value("Selection", HapticPresetType::Selection)
      .Value("LightImpact", HapticPresetType::LightImpact)
      .Value("MediumImpact", HapticPresetType::MediumImpact)
      .Value("HeavyImpact", HapticPresetType::HeavyImpact)
      .Value("RigidImpact", HapticPresetType::RigidImpact)
      .Value("SoftImpact", HapticPresetType::SoftImpact)
      .Value("Success", HapticPresetType::Success)
      .Value("Failure", HapticPresetType::Failure)
      .Value("Warning", HapticPresetType::Warning);
}

}  // namespace Solvane::HapticsCore
