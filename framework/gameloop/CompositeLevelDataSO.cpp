/*
 * Registers subLevels as the one field added to the base type's.
 */
#include "framework/gameloop/CompositeLevelDataSO.h"

#include "engine/data/Registration.h"

namespace Solvane::GameLoop {

ENGINE_REGISTER_TYPE(CompositeLevelDataSO, LevelDataBaseSO, FIELD(subLevels))

}  // namespace Solvane::GameLoop
