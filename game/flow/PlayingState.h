#pragma once
// Starts every board when Playing is entered: a fresh board after each load, or the same board
// again after a granted revive. A return from Paused starts nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/gameloop/IGameStateBehaviour.h"
#include "game/flow/HintManager.h"

class PlayingState : public engine::Behaviour, public Solvane::GameLoop::IGameStateBehaviour {
 public:
  using GameState = Solvane::GameLoop::GameState;

  static bool EntranceLevel() { return _entranceLevel; }
  static inline engine::Event<> OnLevelStarted;
  static inline engine::Event<> OnLevelResumedAfterRevive;

  void OnAwakeState(GameState) override {}
  void OnEnterState(GameState newState) override;
  void OnLateState(GameState) override {}
  void OnExitState(GameState oldState) override;

  engine::Ref<HintManager> _hintManager;

  static void ResetForTests();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Task<> LevelStartFlow();
  engine::Task<> AfterReviveFlow();
  void LogLevelStarted();

  bool _reviving = false;
  static inline bool _entranceLevel = false;
};
