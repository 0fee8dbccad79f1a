/*
 * Returns every run flag to false, including the first-start mark that GameSession::Reset leaves
 * alone, so the next GameFlow start loads a level again.
 */
#include "game/flow/GameSession.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registration.h"

void GameSession::ResetForTests() {
  _gameInitialize = false;
  _isRevive = false;
  _reviveUsedThisRun = false;
}

ENGINE_REGISTER_STATIC_CLASS(GameSession, PRIVATE_STATIC_FIELD(_gameInitialize), PRIVATE_STATIC_FIELD(_isRevive),
                             PRIVATE_STATIC_FIELD(_reviveUsedThisRun))

ENGINE_STATIC_RESET(GameSession, &GameSession::ResetForTests)
