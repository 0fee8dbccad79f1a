#include "game/flow/GameSession.h"

void GameSession::ResetForTests() {
  _gameInitialize = false;
  _isRevive = false;
  _reviveUsedThisRun = false;
}
