#include "game/flow/PauseState.h"

#include "engine/data/Registration.h"
#include "framework/gameloop/GameManager.h"
#include "game/board/EmojiDragManager.h"

using Solvane::GameLoop::GameManager;

void PauseState::OnEnterState(GameState newState) {
  if (newState == GameState::Paused) EmojiDragManager::EnableDrag(false);
}

// During an exit phase the machine still reports the state being left.
void PauseState::OnExitState(GameState) {
  if (GameManager::CurrentState() == GameState::Paused) EmojiDragManager::EnableDrag(true);
}

ENGINE_REGISTRATION(PauseStateType) {
  engine::Register<PauseState, engine::Behaviour>("PauseState").Implements<Solvane::GameLoop::IGameStateBehaviour>();
}
