#pragma once
#include "engine/core/Ref.h"
#include "engine/data/CallbackList.h"
#include "framework/core/GameEventSO.h"

namespace Solvane {

// One channel of a GameEventListener and what to do when it is raised.
struct GameEventEventListenerEntry {
  engine::Ref<GameEventSO> eventToListen;  // "Event to be listened to"
  engine::CallbackList onEventRaised;      // "What to do when receiving the event"
};

}  // namespace Solvane
