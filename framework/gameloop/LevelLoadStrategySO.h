#pragma once
#include "engine/data/ScriptableObject.h"
#include "engine/core/Ref.h"

namespace Solvane::GameLoop {

class LevelDataBaseSO;

// How a level is brought into the running scene and taken out again.
class LevelLoadStrategySO : public engine::ScriptableObject {
 public:
  virtual void Load(engine::Ref<LevelDataBaseSO> levelData) = 0;
  virtual void Unload() = 0;

 protected:
  LevelLoadStrategySO() = default;
};

}  // namespace Solvane::GameLoop
