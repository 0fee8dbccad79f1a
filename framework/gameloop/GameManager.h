#pragma once
// The process-wide game-state machine. A change requested while a phase runs is carried out at
// once inside that phase: there is no queue, so every step re-reads CurrentState.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/GameState.h"
#include "framework/gameloop/GameStateConfigSO.h"
#include "framework/gameloop/IGameStateBehaviour.h"

namespace Solvane::GameLoop {

class GameManager {
 public:
  GameManager() = delete;

  // Only the first call with a live configuration counts.
  static void Initialize(GameStateConfigSO* config);
  static void ChangeState(GameState newState);

  static GameState CurrentState() { return currentState_; }
  static GameState PreviousState() { return previousState_; }

  static void RegisterBehaviour(IGameStateBehaviour* behaviour);
  static void UnregisterBehaviour(IGameStateBehaviour* behaviour);
  static void ClearAllBehaviours();
  static std::vector<IGameStateBehaviour*> Behaviours();

  static inline engine::Event<GameState> OnExitState;
  static inline engine::Event<GameState> OnAwakeState;
  static inline engine::Event<GameState> OnEnterState;
  static inline engine::Event<GameState> OnLateState;

  // Back to the state of a fresh process: no configuration, no behaviours, no subscribers.
  static void ResetForTests();

 private:
  struct Entry {
    IGameStateBehaviour* behaviour = nullptr;
    // Set when the behaviour is an engine object, so a freed one is never called.
    engine::Ref<engine::Object> object;
  };
  using Phase = void (IGameStateBehaviour::*)(GameState);

  static bool Initialized() { return _config != nullptr; }
  static bool IsValidTransition(GameState from, GameState to);
  static void Walk(Phase phase, const engine::Event<GameState>& event, GameState state);
  static void OnExit(GameState state);
  static void OnAwake(GameState state);
  static void OnEnter(GameState state);
  static void OnLate(GameState state);

  static inline engine::Ref<GameStateConfigSO> _config;
  static inline GameState previousState_ = GameState::None;
  static inline GameState currentState_ = GameState::None;
  static inline std::vector<Entry> _stateBehaviours;
};

}  // namespace Solvane::GameLoop
