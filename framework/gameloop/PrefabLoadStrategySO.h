#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/LevelLoadStrategySO.h"

// Instantiates the level's template as a root of the active scene. One asset may serve many
// levels but tracks only the instance of its latest load.
class PrefabLoadStrategySO : public Solvane::GameLoop::LevelLoadStrategySO {
 public:
  PrefabLoadStrategySO() { setName("New Level Load Strategy"); }

  void Load(engine::Ref<Solvane::GameLoop::LevelDataBaseSO> levelData) override;
  void Unload() override;

  const engine::Ref<engine::GameObject>& SpawnedInstance() const { return _spawnedInstance; }

 private:
  engine::Ref<engine::GameObject> _spawnedInstance;
};
