#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/data/Json.h"
#include "engine/data/MemberVisibility.h"

namespace engine {

class CopyContext;
class ReadContext;
class WriteContext;

// One field of a registered type. `instance` is the object as an Object* (for engine objects) or
// the struct itself, passed as void*; static fields ignore it.
struct FieldInfo {
  std::string name;  // as in the data files: the member name unless the registration gives another
  std::type_index valueType = typeid(void);
  MemberVisibility visibility = MemberVisibility::Public;
  bool isStatic = false;  // static fields are never serialized
  std::function<void(void* instance, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* instance, WriteContext& ctx)> write;
  std::function<void(const void* from, void* to, CopyContext& ctx)> copy;
  // The member's address, for reflection helpers; null for fields read through accessors.
  std::function<void*(void* instance)> address;
  // A copy of the current value; null for values that cannot be copied.
  std::function<std::any(const void* instance)> get;

  bool IsPublic() const { return visibility == MemberVisibility::Public; }
};

// A property: a getter and/or a setter that reflection reaches by name, never serialized.
struct PropertyInfo {
  std::string name;
  std::type_index valueType = typeid(void);
  MemberVisibility visibility = MemberVisibility::Public;
  std::function<std::any(const void* instance)> get;          // null without a getter
  std::function<void(void* instance, std::any value)> set;    // null without a setter
  std::function<Json(const void* instance)> write;            // the value in its data-file form

  bool IsPublic() const { return visibility == MemberVisibility::Public; }
};

}  // namespace engine
