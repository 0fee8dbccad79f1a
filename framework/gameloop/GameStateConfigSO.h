#pragma once
#include <vector>

#include "engine/data/ScriptableObject.h"
#include "framework/gameloop/GameState.h"

namespace Solvane::GameLoop {

class GameStateConfigSO : public engine::ScriptableObject {
 public:
  GameStateConfigSO() { setName("GameStateConfig"); }

  struct Transition {
    GameState From = GameState::None;
    GameState To = GameState::None;
  };

  GameState InitialState = GameState::None;
  std::vector<Transition> ValidTransitions;

  // Inspector aids, also for designer-bound callback lists: the machine's state (read-only)
  // and a change request, as if the game asked for it.
  GameState CurrentState() const;
  void ChanceState(GameState state);
};

}  // namespace Solvane::GameLoop
