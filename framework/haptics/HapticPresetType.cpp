/*
 * Registers the nine built-in preset types by name; a member added to the enumeration needs an
 * entry here too.
 */
#include "framework/haptics/HapticPresetType.h"

#include "engine/data/Registration.h"

namespace Solvane::HapticsCore {

ENGINE_REGISTER_ENUM(HapticPresetType, VALUE(Selection), VALUE(LightImpact), VALUE(MediumImpact), VALUE(HeavyImpact),
                     VALUE(RigidImpact), VALUE(SoftImpact), VALUE(Success), VALUE(Failure), VALUE(Warning))

}  // namespace Solvane::HapticsCore
