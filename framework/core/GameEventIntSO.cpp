/*
 * Registers the int channel type under the base that GameEventSO also uses.
 */
#include "framework/core/GameEventIntSO.h"

#include "engine/data/Registration.h"

namespace Solvane {

ENGINE_REGISTER_TYPE(GameEventIntSO, GameEventPayloadSO<int>)

}  // namespace Solvane
