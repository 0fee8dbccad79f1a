#pragma once
// Completes the won board: the next sub-level is loaded at once, a finished level shows the win
// screen and stays in Victory until a load is started.
#include "engine/core/Behaviour.h"
#include "engine/tasks/Routine.h"
#include "framework/gameloop/IGameStateBehaviour.h"

class VictoryState : public engine::Behaviour, public Solvane::GameLoop::IGameStateBehaviour {
 public:
  using GameState = Solvane::GameLoop::GameState;

  void OnAwakeState(GameState) override {}
  void OnEnterState(GameState newState) override;
  void OnLateState(GameState) override {}
  void OnExitState(GameState) override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSubLevelCompleted();
  void OnLevelCompleted();
  engine::Routine DecodeNextBoardPictures();
};
