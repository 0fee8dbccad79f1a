/*
 * Passes state reads and change requests from the configuration asset straight to GameManager, so
 * the asset keeps no state of its own. The registration names below must match the members,
 * ChanceState included.
 */
#include "framework/gameloop/GameStateConfigSO.h"

#include "engine/data/Registration.h"
#include "framework/gameloop/GameManager.h"

namespace Solvane::GameLoop {

GameState GameStateConfigSO::CurrentState() const { return GameManager::CurrentState(); }

void GameStateConfigSO::ChanceState(GameState state) { GameManager::ChangeState(state); }

ENGINE_REGISTER_NESTED_STRUCT(GameStateConfigSO, Transition, FIELD(From), FIELD(To))
ENGINE_REGISTER_TYPE(GameStateConfigSO, engine::ScriptableObject, FIELD(InitialState), FIELD(ValidTransitions),
                     METHOD(CurrentState), METHOD(ChanceState))

}  // namespace Solvane::GameLoop
