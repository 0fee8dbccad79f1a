#include "framework/gameloop/LevelDataBaseSO.h"

#include "framework/gameloop/PrefabLoadStrategySO.h"

namespace Solvane::GameLoop {

bool LevelDataBaseSO::IsPrefabStrategy() const { return loadStrategy.Is<PrefabLoadStrategySO>(); }

}  // namespace Solvane::GameLoop
