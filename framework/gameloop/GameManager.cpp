/*
 * Runs the game's state machine and tells listeners about each change in four phases. ChangeState
 * checks the transition, runs the exit phase while the old state is still current, swaps the
 * states, and then runs awake, enter and late for the new one. Each phase goes through Walk, which
 * calls the registered behaviours in registration order and then raises the matching event. Until
 * Initialize has been given a config, changes are ignored.
 */
#include "framework/gameloop/GameManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/StaticState.h"
#include "engine/log/Log.h"

namespace Solvane::GameLoop {

void GameManager::Initialize(GameStateConfigSO* config) {
  if (Initialized()) return;
  _config = config;
  // Asked again because a null config leaves the manager uninitialised: the states stay untouched,
  // no phase runs, and a later call can still supply a config.
  if (!Initialized()) return;
  previousState_ = currentState_;
  currentState_ = _config->InitialState;
  OnAwake(currentState_);
  OnEnter(currentState_);
  OnLate(currentState_);
}

void GameManager::ChangeState(GameState newState) {
  if (!Initialized() || newState == currentState_) return;
  if (!IsValidTransition(currentState_, newState)) {
    engine::Log::Warning(
        fmt::format("[GameManager] Invalid transition: {} - {}", ToString(currentState_), ToString(newState)));
    return;
  }
  OnExit(currentState_);
  // A change made inside the exit phase decides what is previous.
  previousState_ = currentState_;
  currentState_ = newState;
  engine::Log::Info(fmt::format("[GameManager] New state: {}", ToString(currentState_)));
  // currentState_ is read again for each phase, so if a listener changes the state during awake,
  // the phases after it receive that state and not newState.
  OnAwake(currentState_);
  OnEnter(currentState_);
  OnLate(currentState_);
}

bool GameManager::IsValidTransition(GameState from, GameState to) {
  if (to == GameState::Loading || from == GameState::Loading) return true;
  if (to == GameState::None || from == GameState::None) return true;
  const auto& table = _config->ValidTransitions;
  // With no rows, every change is allowed. Otherwise a row works in one direction: Playing to
  // Paused does not permit Paused to Playing.
  if (table.empty()) return true;
  return std::any_of(table.begin(), table.end(),
                     [&](const GameStateConfigSO::Transition& t) { return t.From == from && t.To == to; });
}

void GameManager::Walk(Phase phase, const engine::Event<GameState>& event, GameState state) {
  if (!Initialized()) return;
  // By index: a nested change walks the same list while this walk is suspended.
  for (size_t i = 0; i < _stateBehaviours.size(); ++i) {
    // Copied, since a callback may register a behaviour and so move the vector's storage.
    Entry entry = _stateBehaviours[i];
    // A set handle with nothing behind it means the object has gone, and its raw pointer must not
    // be called.
    if (entry.object.IsSet() && !entry.object.Peek()) continue;
    (entry.behaviour->*phase)(state);
  }
  // Sends the state as it stands after the walk, which differs from the parameter if a behaviour
  // changed it meanwhile.
  event.Invoke(currentState_);
}

void GameManager::OnExit(GameState state) { Walk(&IGameStateBehaviour::OnExitState, OnExitState, state); }
void GameManager::OnAwake(GameState state) { Walk(&IGameStateBehaviour::OnAwakeState, OnAwakeState, state); }
void GameManager::OnEnter(GameState state) { Walk(&IGameStateBehaviour::OnEnterState, OnEnterState, state); }
void GameManager::OnLate(GameState state) { Walk(&IGameStateBehaviour::OnLateState, OnLateState, state); }

void GameManager::RegisterBehaviour(IGameStateBehaviour* behaviour) {
  if (!behaviour) return;
  auto same = [&](const Entry& e) { return e.behaviour == behaviour; };
  // A second entry would run the behaviour twice in each phase, and unregistering removes just
  // one.
  if (std::any_of(_stateBehaviours.begin(), _stateBehaviours.end(), same)) return;
  // The cast gives null for a behaviour that is not an engine object. Its disappearance cannot be
  // noticed, so it must be unregistered before it is destroyed.
  _stateBehaviours.push_back(Entry{behaviour, engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(behaviour))});
}

void GameManager::UnregisterBehaviour(IGameStateBehaviour* behaviour) {
  auto it = std::find_if(_stateBehaviours.begin(), _stateBehaviours.end(),
                         [&](const Entry& e) { return e.behaviour == behaviour; });
  if (it != _stateBehaviours.end()) _stateBehaviours.erase(it);
}

void GameManager::ClearAllBehaviours() { _stateBehaviours.clear(); }

std::vector<IGameStateBehaviour*> GameManager::Behaviours() {
  std::vector<IGameStateBehaviour*> out;
  for (const auto& e : _stateBehaviours) out.push_back(e.behaviour);
  return out;
}

void GameManager::ResetForTests() {
  _config.reset();
  previousState_ = GameState::None;
  currentState_ = GameState::None;
  _stateBehaviours.clear();
  OnExitState.Clear();
  OnAwakeState.Clear();
  OnEnterState.Clear();
  OnLateState.Clear();
}

ENGINE_STATIC_RESET(GameManager, &GameManager::ResetForTests)

}  // namespace Solvane::GameLoop
