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

ENGINE_REGISTER_TYPE(PauseState, engine::Behaviour, IMPLEMENTS(Solvane::GameLoop::IGameStateBehaviour))
