#pragma once
// Dragging is off while the game is paused and back on when the pause ends.
#include "engine/core/Behaviour.h"
#include "framework/gameloop/IGameStateBehaviour.h"

class PauseState : public engine::Behaviour, public Solvane::GameLoop::IGameStateBehaviour {
 public:
  using GameState = Solvane::GameLoop::GameState;

  void OnAwakeState(GameState) override {}
  void OnEnterState(GameState newState) override;
  void OnLateState(GameState) override {}
  void OnExitState(GameState oldState) override;
};
