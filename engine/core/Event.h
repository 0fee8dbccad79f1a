#pragma once
// Multicast callback with the semantics the game relies on: handlers run in subscription order
// over a snapshot taken when the event is raised, duplicates are allowed, and removal is by
// identity (target and method), taking the most recent matching subscription. Exceptions from a
// handler propagate to whoever raised the event.
//
// A handler whose target is an engine object holds the object's handle: once the object is
// destroyed the handler is skipped, even within a raise that is already running, and dropped
// from the list, so a component that forgot to unsubscribe is never called after its death.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scratch.h"

namespace engine {

namespace detail {
// Logs a handler failure at an engine boundary (defined with the log).
void LogHandlerFailure(std::string_view where, const std::exception* e);
}  // namespace detail

class EventKey {
 public:
  EventKey() = default;
  template <class M>
  static EventKey Of(const void* target, M method) {
    static_assert(sizeof(M) <= 16, "method pointer too large for an event key");
    EventKey k;
    k.target_ = target;
    std::memcpy(k.method_.data(), &method, sizeof(M));
    return k;
  }
  bool operator==(const EventKey& o) const { return target_ == o.target_ && method_ == o.method_; }

 private:
  const void* target_ = nullptr;
  std::array<unsigned char, 16> method_{};
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  template <class C>
  void Add(C* target, void (C::*method)(Args...)) {
    Add(EventKey::Of(target, method), [target, method](Args... a) { (target->*method)(a...); }, HandleOf(target));
  }
  void Add(void (*fn)(Args...)) { Add(EventKey::Of(nullptr, fn), Handler(fn)); }
  // A handler with an explicit identity, for lambdas that must be removable. Given the handle
  // of the engine object it serves, it dies with that object.
  void Add(const EventKey& key, Handler handler, std::shared_ptr<const detail::ObjectHandle> target = nullptr) {
    Prune();
    handlers_.push_back({key, std::make_shared<Handler>(std::move(handler)), std::move(target)});
  }

  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) {
    Remove(EventKey::Of(target, method));
  }
  void Remove(void (*fn)(Args...)) { Remove(EventKey::Of(nullptr, fn)); }
  // A dead handler is pruned first, so a new object at a dead one's address removes its own.
  void Remove(const EventKey& key) {
    Prune();
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->key == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Clear() { handlers_.clear(); }
  bool HasSubscribers() const { return Count() > 0; }
  size_t Count() const {
    auto live = std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.Live(); });
    return static_cast<size_t>(live);
  }

  // Raised only when someone is subscribed; a no-op otherwise.
  void Invoke(Args... args) const {
    Prune();
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& entry : snapshot)
      if (entry.Live()) (*entry.handler)(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  // For events the engine raises: a failing handler is logged and the others still run.
  void InvokeGuarded(std::string_view where, Args... args) const {
    Prune();
    if (handlers_.empty()) return;
    // Raised for every behaviour a reload tears down: the copy's storage is kept.
    static Scratch<Entry> copies;
    typename Scratch<Entry>::Lease lease(copies);
    std::vector<Entry>& snapshot = lease.items();
    snapshot.assign(handlers_.begin(), handlers_.end());
    for (auto& entry : snapshot) {
      if (!entry.Live()) continue;
      try {
        (*entry.handler)(args...);
      } catch (const std::exception& e) {
        detail::LogHandlerFailure(where, &e);
      } catch (...) {
        detail::LogHandlerFailure(where, nullptr);
      }
    }
  }

 private:
  struct Entry {
    EventKey key;
    std::shared_ptr<Handler> handler;
    std::shared_ptr<const detail::ObjectHandle> target;  // null: not an engine object
    bool Live() const { return !target || detail::IsAlive(target.get()); }
  };

  // Engine objects are found through the static type, or through a base such as an interface.
  template <class C>
  static std::shared_ptr<const detail::ObjectHandle> HandleOf(C* target) {
    if constexpr (std::is_base_of_v<Object, C>) {
      return target ? target->handle() : nullptr;
    } else if constexpr (std::is_polymorphic_v<C>) {
      const auto* object = dynamic_cast<const Object*>(target);
      return object ? object->handle() : nullptr;
    } else {
      return nullptr;
    }
  }

  void Prune() const {
    std::erase_if(handlers_, [](const Entry& e) { return !e.Live(); });
  }

  mutable std::vector<Entry> handlers_;
};

}  // namespace engine
