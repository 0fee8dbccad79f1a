/*
 * Registers the sound channel enum's values with the engine's data layer.
 */
#include "framework/sounds/SoundType.h"

#include "engine/data/Registration.h"

namespace Solvane::Sounds {

ENGINE_REGISTER_ENUM(SoundType, VALUE(Master), VALUE(Music), VALUE(SFX), VALUE(Ambience))

}  // namespace Solvane::Sounds
