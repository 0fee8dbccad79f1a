#pragma once
#include <vector>

#include "framework/gameloop/LevelDataBaseSO.h"

namespace Solvane::GameLoop {

// Its own strategy never loads it: LevelManager loads each sub-level through the sub-level's.
class CompositeLevelDataSO : public LevelDataBaseSO {
 public:
  CompositeLevelDataSO() { setName("New Composite Level"); }

  std::vector<engine::Ref<LevelDataBaseSO>> subLevels;
};

}  // namespace Solvane::GameLoop
