#include "framework/core/GameEventSO.h"

#include "engine/data/Registration.h"

namespace Solvane {

GameEventSO::Listener GameEventSO::Forward(const SimpleListener& listener) {
  if (listener.IsNull()) return Listener();
  return Listener(listener.Key(), [listener](int) { listener(); }, listener.TargetText(), listener.MethodName());
}

ENGINE_REGISTRATION(GameEventSO) {
  engine::Register<GameEventPayloadSO<int>, engine::ScriptableObject>("GameEventPayloadSO<int>").Abstract();
  engine::Register<GameEventPayloadSO<float>, engine::ScriptableObject>("GameEventPayloadSO<float>").Abstract();
  engine::Register<GameEventSO, GameEventPayloadSO<int>>("GameEventSO");
}

}  // namespace Solvane
