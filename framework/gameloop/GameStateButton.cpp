/*
 * Forwards a designer-bound click to GameManager with the target state chosen on the component,
 * and registers that field and method by name.
 */
#include "framework/gameloop/GameStateButton.h"

#include "framework/gameloop/GameManager.h"
#include "engine/data/Registration.h"

namespace Solvane::GameLoop {

void GameStateButton::ChangeState() { GameManager::ChangeState(_targetState); }

ENGINE_REGISTER_TYPE(GameStateButton, engine::Behaviour, PRIVATE_FIELD(_targetState), METHOD(ChangeState))

}  // namespace Solvane::GameLoop
