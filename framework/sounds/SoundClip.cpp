/*
 * Registers the clip variant struct with the engine's data layer.
 */
#include "framework/sounds/SoundClip.h"

#include "engine/data/Registration.h"
#include "engine/audio/AudioClipField.h"

namespace Solvane::Sounds {

ENGINE_REGISTER_STRUCT(SoundClip, FIELD(clip))

}  // namespace Solvane::Sounds
