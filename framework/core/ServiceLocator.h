#pragma once
// Reaches a service by its type without a scene reference. Registration keys the service's own
// run-time type, lookup the requested type, so a subclass is found only under its own type.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Solvane {

class ServiceLocator {
 public:
  ServiceLocator() = delete;

  // Throws std::runtime_error "Service {type} already registered." and keeps the first one.
  // An engine object is held by handle; any other service must outlive its registration.
  template <class T>
  static void Register(T* service) {
    static_assert(std::is_polymorphic_v<T>, "services are keyed by their run-time type");
    if (!service) throw std::invalid_argument("ServiceLocator: cannot register a null service");
    Entry entry;
    entry.service = dynamic_cast<void*>(service);
    if constexpr (std::is_base_of_v<engine::Object, T>) entry.handle = engine::Ref<engine::Object>(service);
    Store(typeid(*service), std::move(entry));
  }
  // The registry keeps this service alive until it is unregistered.
  template <class T>
  static void Register(const std::shared_ptr<T>& service) {
    Register(service.get());
    Keep(typeid(*service), service);
  }

  // Throws std::runtime_error "Service {T} not found.". A registered engine object whose memory
  // has gone comes back as null.
  template <class T>
  static T* Get() {
    const Entry& entry = Lookup(typeid(T));
    if (entry.handle.IsSet() && !entry.handle.Peek()) return nullptr;
    // The entry's key is exactly T, so the stored most-derived address is a T.
    return static_cast<T*>(entry.service);
  }

  // Removes whatever is registered under the service's run-time type; silent when absent.
  template <class T>
  static void Unregister(T* service) {
    if (service) Erase(typeid(*service));
  }

  static void Clear();

 private:
  struct Entry {
    void* service = nullptr;
    engine::Ref<engine::Object> handle;
    std::shared_ptr<const void> owned;
  };

  static void Store(const std::type_info& type, Entry entry);
  static void Keep(const std::type_info& type, std::shared_ptr<const void> owner);
  static const Entry& Lookup(const std::type_info& type);
  static void Erase(const std::type_info& type);

  static inline std::unordered_map<std::type_index, Entry> _services;
};

}  // namespace Solvane
