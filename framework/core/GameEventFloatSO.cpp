/*
 * Registers the float channel type with its payload template instance as the base.
 */
#include "framework/core/GameEventFloatSO.h"

#include "engine/data/Registration.h"

namespace Solvane {

ENGINE_REGISTER_TYPE(GameEventFloatSO, GameEventPayloadSO<float>)

}  // namespace Solvane
