#pragma once
#include "engine/core/Behaviour.h"
#include "framework/gameloop/GameState.h"

namespace Solvane::GameLoop {

// Designers bind ChangeState to a button's click list.
class GameStateButton : public engine::Behaviour {
 public:
  void ChangeState();

  GameState _targetState = GameState::None;
};

}  // namespace Solvane::GameLoop
