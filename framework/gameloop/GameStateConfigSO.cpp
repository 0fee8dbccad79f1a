#include "framework/gameloop/GameStateConfigSO.h"

#include "framework/gameloop/GameManager.h"

namespace Solvane::GameLoop {

GameState GameStateConfigSO::CurrentState() const { return GameManager::CurrentState(); }

void GameStateConfigSO::ChanceState(GameState state) { GameManager::ChangeState(state); }

}  // namespace Solvane::GameLoop
