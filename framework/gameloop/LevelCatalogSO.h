#pragma once
#include <vector>

#include "engine/data/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/LevelDataBaseSO.h"

namespace Solvane::GameLoop {

// Level index i plays entry i modulo the entry count.
class LevelCatalogSO : public engine::ScriptableObject {
 public:
  LevelCatalogSO() { setName("Level Catalog"); }

  std::vector<engine::Ref<LevelDataBaseSO>> levels;
};

}  // namespace Solvane::GameLoop
