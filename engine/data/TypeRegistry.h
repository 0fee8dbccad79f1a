#pragma once
// Every component, asset, struct and enum type the data files can name, and the static classes
// that reflection lists. Types register themselves through the macros of Registration.h.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/data/ModuleInfo.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class Object;

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  // Null for types that were never registered (a type only named as a base has no name yet).
  static const TypeInfo* Find(const std::type_info& type);
  template <class T>
  static const TypeInfo* Find() {
    return Find(typeid(T));
  }
  // The object's registry entry: the one set on it, else the one of its dynamic type.
  static const TypeInfo* TypeOf(const Object& object);
  // Type test of an object whose memory may be gone (installed as the core's type-test hook).
  static bool TypeTest(const TypeInfo* type, const std::type_info& target);
  // The registered name, else the demangled C++ name.
  static std::string NameOf(const std::type_info& type);
  static std::vector<const TypeInfo*> All();

  // The libraries that registered anything, in the order of their first registration. Indexed
  // access stays valid while registrations are added.
  static size_t ModuleCount();
  static const ModuleInfo& ModuleAt(size_t index);
  static const ModuleInfo* FindModule(std::string_view name);

  // Registration internals: the entry of a C++ type, created empty on first mention, so that a
  // type may be registered before its base; and naming it.
  static TypeInfo& Entry(const std::type_info& type);
  static void SetName(TypeInfo& info, std::string name);
  // The module of the library a registration was built into, created on first mention.
  static ModuleInfo& Module(std::string_view name);
  // Records the type in the module that registered it first.
  static void SetModule(TypeInfo& info, std::string_view moduleName);
};

}  // namespace engine
