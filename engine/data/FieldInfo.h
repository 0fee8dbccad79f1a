#pragma once
#include <functional>
#include <string>
#include <typeindex>

#include "engine/data/Json.h"

namespace engine {

class CopyContext;
class ReadContext;
class WriteContext;

// One serialized field of a registered type. `instance` is the object as an Object* (for engine
// objects) or the struct itself, passed as void*.
struct FieldInfo {
  std::string name;  // as in the data files: the C++ member name
  std::type_index valueType = typeid(void);
  std::function<void(void* instance, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* instance, WriteContext& ctx)> write;
  std::function<void(const void* from, void* to, CopyContext& ctx)> copy;
  // The member's address, for reflection helpers; null for properties (getter and setter).
  std::function<void*(void* instance)> address;
};

}  // namespace engine
