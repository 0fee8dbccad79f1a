/*
 * Spawns a level's template when the level loads and destroys that instance when it unloads,
 * keeping one reference between the two calls.
 */
#include "framework/gameloop/PrefabLoadStrategySO.h"

#include "engine/core/Instantiate.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "framework/gameloop/LevelDataBaseSO.h"

void PrefabLoadStrategySO::Load(engine::Ref<Solvane::GameLoop::LevelDataBaseSO> levelData) {
  if (levelData == nullptr || levelData->levelPrefab == nullptr) {
    engine::Log::Info("[Load Strategy] Invalid Prefab or LevelData for Prefab Strategy.");
    return;
  }
  // An earlier instance is left where it is; only the latest is tracked.
  _spawnedInstance = engine::Instantiate(levelData->levelPrefab.get());
}

void PrefabLoadStrategySO::Unload() {
  // Dropping the reference after the destroy makes a repeated Unload return here, as does an
  // Unload before the first successful Load.
  if (_spawnedInstance == nullptr) return;
  engine::Object::Destroy(_spawnedInstance.get());
  _spawnedInstance.reset();
}

ENGINE_REGISTER_TYPE(PrefabLoadStrategySO, Solvane::GameLoop::LevelLoadStrategySO)
