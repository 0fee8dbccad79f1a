#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/FieldInfo.h"
#include "engine/data/MethodInfo.h"

namespace engine {

class Object;

enum class TypeKind { Object, Struct, Enum };

struct EnumMember {
  std::string name;
  int64_t value = 0;
};

// The registry's description of a component, asset, struct or enum type.
struct TypeInfo {
  std::string name;  // the class name, as in the data files
  std::type_index cppType = typeid(void);
  TypeKind kind = TypeKind::Object;
  const TypeInfo* base = nullptr;
  bool abstract = false;
  std::function<std::shared_ptr<Object>()> factory;
  std::vector<FieldInfo> fields;  // declared on this type; base types hold their own
  std::vector<MethodInfo> methods;
  std::vector<std::type_index> interfaces;
  std::vector<EnumMember> enumMembers;

  bool IsA(const TypeInfo* other) const;
  // This type, a base or a declared interface is `type`.
  bool IsA(const std::type_info& type) const;
  bool CanCreate() const { return factory && !abstract; }

  // Base fields first, then this type's.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  const EnumMember* FindMember(std::string_view memberName) const;
  const EnumMember* FindMember(int64_t value) const;
  // For messages: "a, b, c".
  std::string FieldNames() const;
  std::string MemberNames() const;
  std::string MethodNames() const;
};

}  // namespace engine
