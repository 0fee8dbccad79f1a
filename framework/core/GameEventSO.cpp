/*
 * Adapts listeners without parameters to the int channel underneath and registers the channel
 * types, the two payload bases as abstract.
 */
#include "framework/core/GameEventSO.h"

#include "engine/data/Registration.h"

namespace Solvane {

GameEventSO::Listener GameEventSO::Forward(const SimpleListener& listener) {
  // Null stays null here, so the payload channel's own null test reports it.
  if (listener.IsNull()) return Listener();
  // The original key goes along, so wrapping the same listener again for removal matches the
  // earlier registration.
  return Listener(listener.Key(), [listener](int) { listener(); }, listener.TargetText(), listener.MethodName());
}

using GameEventIntChannel = GameEventPayloadSO<int>;
using GameEventFloatChannel = GameEventPayloadSO<float>;
ENGINE_REGISTER_TYPE(GameEventIntChannel, engine::ScriptableObject, NAMED("GameEventPayloadSO<int>"), ABSTRACT())
ENGINE_REGISTER_TYPE(GameEventFloatChannel, engine::ScriptableObject, NAMED("GameEventPayloadSO<float>"), ABSTRACT())
ENGINE_REGISTER_TYPE(GameEventSO, GameEventIntChannel)

}  // namespace Solvane
