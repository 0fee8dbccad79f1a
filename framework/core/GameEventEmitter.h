#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/core/GameEventSO.h"

namespace Solvane {

// Raises one of its listed channels, picked by index (an inspector button or a callback list).
class GameEventEmitter : public engine::Behaviour {
 public:
  // Out-of-range indices and empty entries do nothing.
  void RaiseEvent(int index);

  std::vector<engine::Ref<GameEventSO>> eventToRaises;  // "Events to be triggered"
};

}  // namespace Solvane
