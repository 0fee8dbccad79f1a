#include "framework/gameloop/GameStateButton.h"

#include "framework/gameloop/GameManager.h"

namespace Solvane::GameLoop {

void GameStateButton::ChangeState() { GameManager::ChangeState(_targetState); }

}  // namespace Solvane::GameLoop
