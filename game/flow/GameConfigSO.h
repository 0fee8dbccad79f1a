#pragma once
// The game's own settings asset.
#include <cstdint>

#include "engine/data/ScriptableObject.h"

class GameConfigSO : public engine::ScriptableObject {
 public:
  GameConfigSO() { setName("Game Configs"); }

  struct ReviveSettings {
    // The lives a granted revive sets (not adds).
    int32_t amountLivesToReceive = 0;
  };

  ReviveSettings reviveSettings;
};
