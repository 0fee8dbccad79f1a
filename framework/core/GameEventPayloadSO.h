/*
 * Raise, RegisterListener and UnregisterListener each check and report first, then act on
 * OnRaised, the one list they share. A rejected call leaves that list as it was. The payload
 * passes through Raise to the listeners and is not stored in the channel.
 */
#pragma once
// An event channel asset: one side raises it, every registered listener is called. Every
// registration, removal and raise is logged under "[GameEvent] " with the asset as context.
#include <fmt/format.h>

#include <string>

#include "engine/data/ScriptableObject.h"
#include "engine/log/Log.h"
#include "framework/core/GameEventCallbackList.h"

namespace Solvane {

template <class T>
class GameEventPayloadSO : public engine::ScriptableObject {
 public:
  using Listener = GameEventCallback<T>;

  void Raise(T value) {
    // The count is taken before any listener runs, so the log shows the state at the moment of the
    // raise.
    size_t count = OnRaised.Count();
    engine::Log::Info(fmt::format("[GameEvent] Event '{}' triggered. Listeners registered: {}.", name(), count), this);
    // Without listeners the value is dropped after the warning; one that registers later does not
    // receive it.
    if (count == 0) {
      engine::Log::Warning("[GameEvent] Event triggered, but no one is listening!", this);
      return;
    }
    // The targets are logged in a pass of their own, before the first callback, so the log names
    // them even if a callback then changes the list.
    for (const Listener& listener : OnRaised.Listeners())
      engine::Log::Info(fmt::format("[GameEvent] Event triggered for: {}", listener.TargetText()), this);
    OnRaised.Invoke(value);
  }

  void RegisterListener(const Listener& listener) {
    if (listener.IsNull()) {
      engine::Log::Error("[GameEvent] Attempt to register a null listener on the event '" + name() + "'.", this);
      return;
    }
    // A second registration of the same listener is refused, so one raise does not call it twice
    // and one removal is enough to detach it.
    if (OnRaised.Contains(listener)) {
      engine::Log::Warning("[GameEvent] Listener is already registered to the event '" + name() + "'.", this);
      return;
    }
    OnRaised.Add(listener);
    engine::Log::Info(fmt::format("[GameEvent] Listener registered at the event '{}'. Target: {}, Method: {}", name(),
                                  listener.TargetText(), listener.MethodName()),
                      this);
  }

  void UnregisterListener(const Listener& listener) {
    if (listener.IsNull()) {
      engine::Log::Error("[GameEvent] Attempt to unregister a null listener from the event '" + name() + "'.", this);
      return;
    }
    // An unknown listener gets a warning rather than the error used for null, and the list stays
    // unchanged.
    if (!OnRaised.Contains(listener)) {
      engine::Log::Warning(
          "[GameEvent] Attempting to unregister a listener that is not registered with the event '" + name() + "'.",
          this);
      return;
    }
    OnRaised.Remove(listener);
    engine::Log::Info(fmt::format("[GameEvent] Listener unregistered from event '{}'. Target: {}, Method: {}", name(),
                                  listener.TargetText(), listener.MethodName()),
                      this);
  }

  // Plain add and remove, without tests or log lines.
  GameEventCallbackList<T> OnRaised;

 protected:
  GameEventPayloadSO() = default;
};

}  // namespace Solvane
