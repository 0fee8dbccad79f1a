#pragma once
#include <any>
#include <cstddef>
#include <cstring>
#include <string>
#include <typeindex>

#include "engine/data/Json.h"
#include "engine/data/MemberVisibility.h"

namespace engine {

class CopyContext;
class ReadContext;
class WriteContext;
struct FieldInfo;
struct PropertyInfo;

namespace detail {

// Up to two member-function pointers (a getter and a setter, or a method) kept as bytes, which
// the operations of their signature copy out again; so a registration records them as data.
class MemberFunctions {
 public:
  static constexpr size_t kSlot = 2 * sizeof(void*);  // a member-function pointer's size

  template <class F, class G = std::nullptr_t>
  static MemberFunctions Of(F first, G second = nullptr) {
    static_assert(sizeof(F) <= kSlot && sizeof(G) <= kSlot);
    MemberFunctions out;
    std::memcpy(out.bytes_, &first, sizeof(F));
    std::memcpy(out.bytes_ + kSlot, &second, sizeof(G));
    return out;
  }
  template <class F>
  F First() const {
    F f;
    std::memcpy(&f, bytes_, sizeof(F));
    return f;
  }
  template <class G>
  G Second() const {
    G g;
    std::memcpy(&g, bytes_ + kSlot, sizeof(G));
    return g;
  }

 private:
  alignas(void*) unsigned char bytes_[2 * kSlot] = {};
};

// What a field can do, one table for every field of a value type kept in the same way (every
// float member shares one; an accessor pair has the one of its signature). Null entries are what
// the field cannot do: static fields are never serialized, accessor fields have no address,
// values that cannot be copied have no getter.
struct FieldOps {
  void (*read)(const FieldInfo& field, void* instance, const Json& value, ReadContext& ctx);
  Json (*write)(const FieldInfo& field, const void* instance, WriteContext& ctx);
  void (*copy)(const FieldInfo& field, const void* from, void* to, CopyContext& ctx);
  void* (*address)(const FieldInfo& field, void* instance);
  std::any (*get)(const FieldInfo& field, const void* instance);
};

struct PropertyOps {
  std::any (*get)(const PropertyInfo& property, const void* instance);
  void (*set)(const PropertyInfo& property, void* instance, std::any value);
  Json (*write)(const PropertyInfo& property, const void* instance);
};

[[noreturn]] void FailMissingOperation(const std::string& member, const char* operation);

}  // namespace detail

// One field of a registered type. `instance` is the object as an Object* (for engine objects) or
// the struct itself, passed as void*; static fields ignore it.
struct FieldInfo {
  std::string name;  // as in the data files: the member name unless the registration gives another
  std::type_index valueType = typeid(void);
  MemberVisibility visibility = MemberVisibility::Public;
  bool isStatic = false;  // static fields are never serialized

  // Where the value lives, as `ops` reads it: `offset` bytes into the instance (a data member),
  // at `fixed` (a static one), or behind the `accessors`.
  const detail::FieldOps* ops = nullptr;
  std::ptrdiff_t offset = 0;
  void* fixed = nullptr;
  detail::MemberFunctions accessors;

  void read(void* instance, const Json& value, ReadContext& ctx) const {
    if (!ops->read) detail::FailMissingOperation(name, "read");
    ops->read(*this, instance, value, ctx);
  }
  Json write(const void* instance, WriteContext& ctx) const {
    if (!ops->write) detail::FailMissingOperation(name, "written");
    return ops->write(*this, instance, ctx);
  }
  void copy(const void* from, void* to, CopyContext& ctx) const {
    if (!ops->copy) detail::FailMissingOperation(name, "copied");
    ops->copy(*this, from, to, ctx);
  }
  // The member's address, for reflection helpers; null for fields read through accessors.
  void* address(void* instance) const { return ops->address ? ops->address(*this, instance) : nullptr; }
  // A copy of the current value, where it can be copied (CanGet).
  std::any get(const void* instance) const {
    if (!ops->get) detail::FailMissingOperation(name, "copied out");
    return ops->get(*this, instance);
  }

  bool IsSerialized() const { return ops->read != nullptr; }
  bool HasAddress() const { return ops->address != nullptr; }
  bool CanGet() const { return ops->get != nullptr; }
  bool IsPublic() const { return visibility == MemberVisibility::Public; }
};

// A property: a getter and/or a setter that reflection reaches by name, never serialized.
struct PropertyInfo {
  std::string name;
  std::type_index valueType = typeid(void);
  MemberVisibility visibility = MemberVisibility::Public;
  const detail::PropertyOps* ops = nullptr;
  detail::MemberFunctions accessors;  // the getter and the setter

  std::any get(const void* instance) const {
    if (!ops->get) detail::FailMissingOperation(name, "read");
    return ops->get(*this, instance);
  }
  void set(void* instance, std::any value) const {
    if (!ops->set) detail::FailMissingOperation(name, "set");
    ops->set(*this, instance, std::move(value));
  }
  // The value in its data-file form.
  Json write(const void* instance) const {
    if (!ops->write) detail::FailMissingOperation(name, "written");
    return ops->write(*this, instance);
  }

  bool HasGetter() const { return ops->get != nullptr; }
  bool HasSetter() const { return ops->set != nullptr; }
  bool IsPublic() const { return visibility == MemberVisibility::Public; }
};

}  // namespace engine
