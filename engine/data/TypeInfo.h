#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/FieldInfo.h"
#include "engine/data/MethodInfo.h"

namespace engine {

class Object;
struct ModuleInfo;

// StaticClass: a class of static functions and fields only, recorded for reflection.
enum class TypeKind { Object, Struct, Enum, StaticClass };

struct EnumMember {
  std::string name;
  int64_t value = 0;
};

// The registry's description of a component, asset, struct, enum or static class.
struct TypeInfo {
  std::string name;  // the class name, as in the data files
  std::type_index cppType = typeid(void);
  std::type_index openForm = typeid(void);  // see GenericTypes.h; cppType for non-templates
  TypeKind kind = TypeKind::Object;
  const TypeInfo* base = nullptr;
  bool abstract = false;
  bool sealed = false;  // final, or a static class
  bool nested = false;  // declared inside another class
  std::shared_ptr<Object> (*factory)() = nullptr;
  std::vector<FieldInfo> fields;  // serialized; declared on this type; base types hold their own
  std::vector<FieldInfo> staticFields;
  std::vector<PropertyInfo> properties;
  std::vector<MethodInfo> methods;  // callable instance methods and static functions, in registration order
  std::vector<std::type_index> interfaces;
  std::vector<EnumMember> enumMembers;
  const ModuleInfo* module = nullptr;  // where the type was registered

  bool IsA(const TypeInfo* other) const;
  // This type, a base or a declared interface is `type`.
  bool IsA(const std::type_info& type) const;
  bool CanCreate() const { return factory && !abstract; }
  bool IsGeneric() const { return openForm != cppType; }

  // Base fields first, then this type's.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view fieldName) const;
  const FieldInfo* FindStaticField(std::string_view fieldName) const;
  const PropertyInfo* FindProperty(std::string_view propertyName) const;
  // An instance method that callback lists can call.
  const MethodInfo* FindMethod(std::string_view methodName) const;
  const EnumMember* FindMember(std::string_view memberName) const;
  const EnumMember* FindMember(int64_t value) const;
  // For messages: "a, b, c".
  std::string FieldNames() const;
  std::string MemberNames() const;
  std::string MethodNames() const;
};

}  // namespace engine
