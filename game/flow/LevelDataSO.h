#pragma once
// The game's level asset: a level data asset with nothing of its own, so designers can tell the
// game's levels apart from the framework's composite levels.
#include "framework/gameloop/LevelDataBaseSO.h"

class LevelDataSO : public Solvane::GameLoop::LevelDataBaseSO {
 public:
  LevelDataSO() { setName("Level Data"); }
};
