#include "framework/core/GameEventListener.h"

#include "engine/data/Registration.h"

namespace Solvane {

void GameEventListener::OnEnable() {
  for (size_t i = 0; i < eventListeners.size(); ++i)
    if (eventListeners[i].eventToListen != nullptr) eventListeners[i].eventToListen->RegisterListener(ResponseOf(i));
}

void GameEventListener::OnDisable() {
  for (size_t i = 0; i < eventListeners.size(); ++i)
    if (eventListeners[i].eventToListen != nullptr) eventListeners[i].eventToListen->UnregisterListener(ResponseOf(i));
}

// The entry's list is the listener's identity, so enable and disable build the same one. The
// call goes through a handle, so a channel never reaches a listener that is gone.
GameEventSO::SimpleListener GameEventListener::ResponseOf(size_t index) {
  engine::Ref<GameEventListener> self(this);
  auto call = [self, index] {
    GameEventListener* listener = self.get();
    if (listener && index < listener->eventListeners.size()) listener->eventListeners[index].onEventRaised.Invoke();
  };
  return GameEventSO::SimpleListener(engine::EventKey::Of(&eventListeners[index].onEventRaised, &engine::CallbackList::Invoke),
                                     call, GameEventSO::SimpleListener::TargetText(this), "Invoke");
}

ENGINE_REGISTER_STRUCT(GameEventEventListenerEntry, FIELD(eventToListen), FIELD(onEventRaised))
ENGINE_REGISTER_TYPE(GameEventListener, engine::Behaviour, FIELD(eventListeners))

}  // namespace Solvane
