#pragma once
// The plain multicast of an event channel: adding and removing test and log nothing, and a
// raise calls a snapshot of the listeners in registration order.
#include <algorithm>
#include <vector>

#include "framework/core/GameEventCallback.h"

namespace Solvane {

template <class... Args>
class GameEventCallbackList {
 public:
  using Callback = GameEventCallback<Args...>;

  void Add(const Callback& callback) {
    if (!callback.IsNull()) callbacks_.push_back(callback);
  }
  // Removes the most recent listener of the same identity.
  void Remove(const Callback& callback) {
    auto it = std::find_if(callbacks_.rbegin(), callbacks_.rend(), [&](const Callback& c) { return c.SameAs(callback); });
    if (it != callbacks_.rend()) callbacks_.erase(std::next(it).base());
  }
  GameEventCallbackList& operator+=(const Callback& callback) {
    Add(callback);
    return *this;
  }
  GameEventCallbackList& operator-=(const Callback& callback) {
    Remove(callback);
    return *this;
  }

  bool Contains(const Callback& callback) const {
    return std::any_of(callbacks_.begin(), callbacks_.end(), [&](const Callback& c) { return c.SameAs(callback); });
  }
  size_t Count() const { return callbacks_.size(); }
  const std::vector<Callback>& Listeners() const { return callbacks_; }
  void Clear() { callbacks_.clear(); }

  // A failing listener stops the rest; the failure goes to the caller.
  void Invoke(Args... args) const {
    if (callbacks_.empty()) return;
    std::vector<Callback> snapshot = callbacks_;
    for (const Callback& callback : snapshot) callback(args...);
  }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace Solvane
