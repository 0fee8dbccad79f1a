/*
 * Registers the haptic preset asset and its five fields, so designers can author presets as data.
 */
#include "framework/haptics/HapticPresetSO.h"

#include "engine/data/Registration.h"

namespace Solvane::HapticsCore {

ENGINE_REGISTER_TYPE(HapticPresetSO, engine::ScriptableObject, FIELD(description), FIELD(playbackMode),
                     FIELD(intensity), FIELD(frequency), FIELD(duration))

}  // namespace Solvane::HapticsCore
