/*
 * Forwards an index to the parameterless Raise of the channel in that slot.
 */
#include "framework/core/GameEventEmitter.h"

#include "engine/data/Registration.h"

namespace Solvane {

void GameEventEmitter::RaiseEvent(int index) {
  if (index < 0 || static_cast<size_t>(index) >= eventToRaises.size()) return;
  const engine::Ref<GameEventSO>& channel = eventToRaises[static_cast<size_t>(index)];
  // An empty entry still occupies its index, so the channels after it keep their numbers.
  if (channel != nullptr) channel->Raise();
}

ENGINE_REGISTER_TYPE(GameEventEmitter, engine::Behaviour, FIELD(eventToRaises), METHOD(RaiseEvent))

}  // namespace Solvane
