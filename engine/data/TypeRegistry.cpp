/*
 * Holds the process-wide table of types, reachable by C++ type or by name, and the modules that
 * registered them. Entry creates a blank record on first mention, SetName makes it visible to
 * lookups, and SetModule ties it to one module. The records are owned by the type map; names and
 * modules only point at them. Nothing here takes a lock, so registration must not overlap with use
 * on other threads.
 */
#include "engine/data/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Types and modules sit behind unique_ptr so that their addresses survive rehashing and vector
// growth; `byName`, `info.module` and returned references depend on that.
struct State {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  // The transparent std::less<> lets Find look up a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::vector<std::unique_ptr<ModuleInfo>> modules;
};

// Built on first use, so registrations that run during static initialization find it ready
// whatever the file order.
State& S() {
  static State state;
  return state;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  // __cxa_demangle allocates with malloc, so the buffer is released with free, which accepts the
  // null left by a failure.
  std::free(out);
  return result;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& s = S();
  auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
  auto& s = S();
  auto it = s.byType.find(std::type_index(type));
  // A nameless entry was only mentioned through Entry, so it counts as not registered.
  if (it == s.byType.end() || it->second->name.empty()) return nullptr;
  return it->second.get();
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) {
  if (const TypeInfo* t = object.typeInfo()) return t;
  return Find(typeid(object));
}

bool TypeRegistry::TypeTest(const TypeInfo* type, const std::type_info& target) { return type && type->IsA(target); }

std::string TypeRegistry::NameOf(const std::type_info& type) {
  if (const TypeInfo* t = Find(type)) return t->name;
  return Demangle(type.name());
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  // The map is sorted, so the result is in name order, not registration order.
  for (auto& [name, info] : S().byName) out.push_back(info);
  return out;
}

size_t TypeRegistry::ModuleCount() { return S().modules.size(); }

// An index out of range throws std::out_of_range.
const ModuleInfo& TypeRegistry::ModuleAt(size_t index) { return *S().modules.at(index); }

const ModuleInfo* TypeRegistry::FindModule(std::string_view name) {
  for (auto& m : S().modules)
    if (m->name == name) return m.get();
  return nullptr;
}

ModuleInfo& TypeRegistry::Module(std::string_view name) {
  if (const ModuleInfo* found = FindModule(name)) return const_cast<ModuleInfo&>(*found);
  auto module = std::make_unique<ModuleInfo>();
  module->name = std::string(name);
  module->fullName = module->name + ", Version=1.0.0";
  S().modules.push_back(std::move(module));
  return *S().modules.back();
}

void TypeRegistry::SetModule(TypeInfo& info, std::string_view moduleName) {
  // Later calls change nothing, which keeps each type in a single module's list.
  if (info.module) return;
  ModuleInfo& module = Module(moduleName);
  info.module = &module;
  module.types.push_back(&info);
}

TypeInfo& TypeRegistry::Entry(const std::type_info& type) {
  // operator[] inserts a null slot for a new type, filled in just below.
  auto& slot = S().byType[std::type_index(type)];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->cppType = std::type_index(type);
    slot->openForm = slot->cppType;
  }
  return *slot;
}

void TypeRegistry::SetName(TypeInfo& info, std::string name) {
  auto& s = S();
  if (info.name == name) return;
  if (auto it = s.byName.find(name); it != s.byName.end() && it->second != &info) {
    // A clash is a programming error; the first registration keeps the name.
    Log::Error("TypeRegistry: the name '" + name + "' is already taken by " + Demangle(it->second->cppType.name()) +
               "; give " + Demangle(info.cppType.name()) + " another name");
    return;
  }
  // Reached only after the clash check, so a refused rename leaves the old name working.
  if (!info.name.empty()) s.byName.erase(info.name);
  info.name = std::move(name);
  s.byName[info.name] = &info;
}

}  // namespace engine
