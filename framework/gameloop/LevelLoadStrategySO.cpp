/*
 * Registers the load strategy base as abstract, with no fields listed.
 */
#include "framework/gameloop/LevelLoadStrategySO.h"

#include "engine/data/Registration.h"

namespace Solvane::GameLoop {

ENGINE_REGISTER_TYPE(LevelLoadStrategySO, engine::ScriptableObject, ABSTRACT())

}  // namespace Solvane::GameLoop
