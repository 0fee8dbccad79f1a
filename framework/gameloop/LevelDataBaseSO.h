#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/LevelLoadStrategySO.h"

namespace Solvane::GameLoop {

class LevelDataBaseSO : public engine::ScriptableObject {
 public:
  std::string levelName;
  engine::Ref<LevelLoadStrategySO> loadStrategy;
  engine::Ref<engine::GameObject> levelPrefab;

  // Whether the template field means anything: the strategy is the template strategy or derives
  // from it (plain reference test).
  bool IsPrefabStrategy() const;

 protected:
  LevelDataBaseSO() = default;
};

}  // namespace Solvane::GameLoop
