/*
 * A concrete int channel that adds only a default name to the payload template.
 */
#pragma once
#include "framework/core/GameEventPayloadSO.h"

namespace Solvane {

class GameEventIntSO : public GameEventPayloadSO<int> {
 public:
  GameEventIntSO() { setName("NewGameEventInt"); }
};

}  // namespace Solvane
