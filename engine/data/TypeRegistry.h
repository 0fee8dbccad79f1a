#pragma once
// Every component, asset, struct and enum type the data files can name. Registration goes
// through Register/RegisterStruct/RegisterEnum (TypeBuilder.h) or the macros of Registration.h.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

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

  // Registration internals: the entry of a C++ type, created empty on first mention, so that a
  // type may be registered before its base; and naming it.
  static TypeInfo& Entry(const std::type_info& type);
  static void SetName(TypeInfo& info, std::string name);
};

}  // namespace engine
