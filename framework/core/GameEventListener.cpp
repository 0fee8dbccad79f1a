/*
 * Enabling attaches a listener to the channel of each entry that has one, and disabling detaches
 * those same listeners. Both sides build the listener with ResponseOf from the same Registration
 * object, whose address forms the key, so the channel can match a removal to its addition.
 */
#include "framework/core/GameEventListener.h"

#include "engine/data/Registration.h"

namespace Solvane {

void GameEventListener::OnEnable() {
  for (size_t i = 0; i < eventListeners.size(); ++i) {
    if (eventListeners[i].eventToListen == nullptr) continue;
    // The stored index is the position in eventListeners: if entry 0 has no channel, entry 1
    // becomes the first registration but keeps index 1.
    auto& registration = registrations_.emplace_back(
        std::make_unique<Registration>(Registration{eventListeners[i].eventToListen, i}));
    registration->channel->RegisterListener(ResponseOf(*registration));
  }
}

void GameEventListener::OnDisable() {
  for (const auto& registration : registrations_)
    if (registration->channel != nullptr) registration->channel->UnregisterListener(ResponseOf(*registration));
  // Cleared only after the loop, because the keys are built from the addresses of these objects.
  registrations_.clear();
}

// The call goes through a handle, so a channel never reaches a listener that is gone.
GameEventSO::SimpleListener GameEventListener::ResponseOf(const Registration& registration) {
  engine::Ref<GameEventListener> self(this);
  // The entry is looked up by index at raise time, so a list that has shrunk to two entries makes
  // index 2 do nothing.
  auto call = [self, index = registration.index] {
    GameEventListener* listener = self.get();
    if (listener && index < listener->eventListeners.size()) listener->eventListeners[index].onEventRaised.Invoke();
  };
  return GameEventSO::SimpleListener(engine::EventKey::Of(&registration, &engine::CallbackList::Invoke), call,
                                     GameEventSO::SimpleListener::TargetText(this), "Invoke");
}

ENGINE_REGISTER_STRUCT(GameEventEventListenerEntry, FIELD(eventToListen), FIELD(onEventRaised))
ENGINE_REGISTER_TYPE(GameEventListener, engine::Behaviour, FIELD(eventListeners))

}  // namespace Solvane
