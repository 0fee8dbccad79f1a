/*
 * Does the map work behind the templated calls, which only turn a service or a requested type into
 * a key.
 */
#include "framework/core/ServiceLocator.h"

#include "engine/core/StaticState.h"
#include "framework/core/TypeNames.h"

namespace Solvane {

void ServiceLocator::Clear() { _services.clear(); }

void ServiceLocator::Store(const std::type_info& type, Entry entry) {
  // Tested first because emplace alone would ignore a duplicate silently.
  if (_services.count(type)) throw std::runtime_error("Service " + TypeNames::FullName(type) + " already registered.");
  _services.emplace(type, std::move(entry));
}

void ServiceLocator::Keep(const std::type_info& type, std::shared_ptr<const void> owner) {
  // Relies on Store having just added the entry; a duplicate throws there, so the first service's
  // owner is not replaced.
  _services.at(type).owned = std::move(owner);
}

const ServiceLocator::Entry& ServiceLocator::Lookup(const std::type_info& type) {
  auto it = _services.find(type);
  if (it == _services.end()) throw std::runtime_error("Service " + TypeNames::FullName(type) + " not found.");
  return it->second;
}

void ServiceLocator::Erase(const std::type_info& type) { _services.erase(type); }

ENGINE_STATIC_RESET(ServiceLocator, &ServiceLocator::Clear)

}  // namespace Solvane
