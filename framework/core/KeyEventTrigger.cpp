/*
 * Finds a callback list by its string key and either hands it out or runs it. Both lookups report
 * a missing key through LogMissing, which names the key and the owning object.
 */
#include "framework/core/KeyEventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Solvane {

engine::CallbackList* KeyEventTrigger::operator[](const std::string& key) {
  // Uses find because indexing the map would insert an empty list under an unknown key.
  auto it = events.find(key);
  // The pointer leads into the map's own node, so adding other keys later does not invalidate it.
  if (it != events.end()) return &it->second;
  LogMissing(key);
  return nullptr;
}

void KeyEventTrigger::Set(const std::string& key, engine::CallbackList list) { events[key] = std::move(list); }

void KeyEventTrigger::RaiseEvent(const std::string& key) {
  auto it = events.find(key);
  if (it == events.end()) {
    LogMissing(key);
    return;
  }
  it->second.Invoke();
}

void KeyEventTrigger::LogMissing(const std::string& key) {
  engine::Log::Error("KeyEventTrigger: No event found for key '" + key + "' in '" + gameObject()->name() + "'", this);
}

ENGINE_REGISTER_TYPE(KeyEventTrigger, engine::Behaviour, PRIVATE_FIELD(events), METHOD(RaiseEvent))

}  // namespace Solvane
