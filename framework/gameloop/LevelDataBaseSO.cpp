/*
 * Registers the abstract level data base and tests its strategy's type here, because the header
 * does not include the PrefabLoadStrategySO definition that the test needs.
 */
#include "framework/gameloop/LevelDataBaseSO.h"

#include "framework/gameloop/PrefabLoadStrategySO.h"
#include "engine/data/Registration.h"

namespace Solvane::GameLoop {

bool LevelDataBaseSO::IsPrefabStrategy() const { return loadStrategy.Is<PrefabLoadStrategySO>(); }

ENGINE_REGISTER_TYPE(LevelDataBaseSO, engine::ScriptableObject, ABSTRACT(), FIELD(levelName), FIELD(loadStrategy),
                     FIELD(levelPrefab))

}  // namespace Solvane::GameLoop
