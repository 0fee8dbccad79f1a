#pragma once
#include "framework/core/GameEventPayloadSO.h"

namespace Solvane {

class GameEventFloatSO : public GameEventPayloadSO<float> {};

}  // namespace Solvane
