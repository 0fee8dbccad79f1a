#pragma once
// Run flags that outlive the scene reloads of every board; together they give one revive per
// board.
#include "engine/data/DataFriend.h"

class GameSession {
 public:
  GameSession() = delete;

  static bool GameInitialize() { return _gameInitialize; }
  static bool IsRevive() { return _isRevive; }
  static bool ReviveUsedThisRun() { return _reviveUsedThisRun; }

  static void SetGameInitialize() { _gameInitialize = true; }
  static void SetRevive(bool revive) { _isRevive = revive; }
  static void SetReviveUsed() { _reviveUsedThisRun = true; }
  // Only the spent revive is forgotten; the other flags stay.
  static void Reset() { _reviveUsedThisRun = false; }

  static void ResetForTests();

 private:
  ENGINE_DATA_FRIEND(GameSession)
  static inline bool _gameInitialize = false;
  static inline bool _isRevive = false;
  static inline bool _reviveUsedThisRun = false;
};
