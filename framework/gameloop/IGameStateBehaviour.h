#pragma once
#include "framework/gameloop/GameState.h"

namespace Solvane::GameLoop {

// Implemented by scene components that react to state changes; GameManager calls every
// registered one in each phase, enabled or not.
class IGameStateBehaviour {
 public:
  virtual ~IGameStateBehaviour() = default;
  virtual void OnAwakeState(GameState newState) = 0;
  virtual void OnEnterState(GameState newState) = 0;
  virtual void OnLateState(GameState newState) = 0;
  virtual void OnExitState(GameState oldState) = 0;
};

}  // namespace Solvane::GameLoop
