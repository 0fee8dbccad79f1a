/*
 * Registers the button-press settings with the engine's data system, both the private fields and
 * the getters that read them.
 */
#include "framework/arttoolkit/AnimationsConfigsSO.h"

namespace Solvane::ArtToolkit {

ENGINE_REGISTER_TYPE(AnimationsConfigsSO, engine::ScriptableObject, PRIVATE_FIELD(_buttonClickDuration),
                     PRIVATE_FIELD(_buttonClickScale), PRIVATE_FIELD(_buttonClickCurve), PROPERTY(ButtonClickDuration),
                     PROPERTY(ButtonClickScale), PROPERTY(ButtonClickCurve))

}  // namespace Solvane::ArtToolkit
