/*
 * Registers the level catalogue asset with its one field, levels.
 */
#include "framework/gameloop/LevelCatalogSO.h"

#include "engine/data/Registration.h"

namespace Solvane::GameLoop {

ENGINE_REGISTER_TYPE(LevelCatalogSO, engine::ScriptableObject, FIELD(levels))

}  // namespace Solvane::GameLoop
