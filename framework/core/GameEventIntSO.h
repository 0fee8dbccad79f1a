#pragma once
#include "framework/core/GameEventPayloadSO.h"

namespace Solvane {

class GameEventIntSO : public GameEventPayloadSO<int> {};

}  // namespace Solvane
