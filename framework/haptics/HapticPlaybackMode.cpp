/*
 * Registers both playback modes by name with the engine's data layer.
 */
#include "framework/haptics/HapticPlaybackMode.h"

#include "engine/data/Registration.h"

namespace Solvane::HapticsCore {

ENGINE_REGISTER_ENUM(HapticPlaybackMode, VALUE(Emphasis), VALUE(Constant))

}  // namespace Solvane::HapticsCore
