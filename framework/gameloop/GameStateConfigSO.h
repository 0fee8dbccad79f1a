#pragma once
#include <vector>

#include "engine/data/ScriptableObject.h"
#include "framework/gameloop/GameState.h"

namespace Solvane::GameLoop {

class GameStateConfigSO : public engine::ScriptableObject {
 public:
  struct Transition {
    GameState From = GameState::None;
    GameState To = GameState::None;
  };

  GameState InitialState = GameState::None;
  std::vector<Transition> ValidTransitions;
};

}  // namespace Solvane::GameLoop
