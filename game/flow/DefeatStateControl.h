#pragma once
// On a defeat: offers the board's one revive through the popup, or loses the level.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/IGameStateBehaviour.h"
#include "game/ui/UIRevive.h"

class DefeatStateControl : public engine::Behaviour, public Solvane::GameLoop::IGameStateBehaviour {
 public:
  using GameState = Solvane::GameLoop::GameState;

  void OnAwakeState(GameState) override {}
  void OnEnterState(GameState newState) override;
  void OnLateState(GameState) override {}
  void OnExitState(GameState) override {}

  // Without a popup every defeat loses the level at once.
  engine::Ref<UIRevive> uIRevive;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowRevive();
  void LoseGame();
  void ReviveDeclined();
  void ReviveRequested();
  void ReviveTick(int tick);
};
