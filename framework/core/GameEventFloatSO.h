/*
 * A concrete float channel whose raising, registration and logging all come from the payload
 * template.
 */
#pragma once
#include "framework/core/GameEventPayloadSO.h"

namespace Solvane {

class GameEventFloatSO : public GameEventPayloadSO<float> {
 public:
  GameEventFloatSO() { setName("NewGameEventFloat"); }
};

}  // namespace Solvane
