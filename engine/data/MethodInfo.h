#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/data/CallbackArgument.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/MemberVisibility.h"

namespace engine {

class Object;
struct ModuleInfo;
struct TypeInfo;

// One parameter of a recorded signature. Engine objects are recorded as their class, whether the
// function takes a pointer, a reference or a Ref. `openForm` is the type with its template
// arguments replaced by AnyType (GenericTypes.h); `open` marks a parameter of a function template
// recorded in that form, which accepts every type of the same form.
struct ParameterInfo {
  std::type_index type = typeid(void);
  std::type_index declared = typeid(void);  // as the signature spells it (a pointer stays one)
  std::type_index openForm = typeid(void);
  bool open = false;
  std::string typeName;
};

// A method of a registered type. Instance methods with no argument or one are what designer-bound
// callback lists call (`invoke`); static functions are recorded for reflection only.
struct MethodInfo {
  std::string name;
  CallbackArgument::Kind argument = CallbackArgument::Kind::None;
  const std::type_info* enumType = nullptr;           // int arguments that are enums, read by member name too
  bool (*acceptsObject)(const Object*) = nullptr;  // object arguments: the parameter's type test
  std::string objectTypeName;
  // The call of the method kept in `function`, one for every method of the same signature on a type.
  void (*caller)(const MethodInfo& method, Object& target, const CallbackArgument& argument) = nullptr;
  detail::MemberFunctions function;

  void invoke(Object& target, const CallbackArgument& argument) const {
    if (!caller) detail::FailMissingOperation(name, "called");
    caller(*this, target, argument);
  }
  bool IsCallable() const { return caller != nullptr; }

  MemberVisibility visibility = MemberVisibility::Public;
  bool isStatic = false;
  bool isExtension = false;  // a static function offered in subject-first style on its first parameter
  std::vector<ParameterInfo> parameters;
  const ModuleInfo* module = nullptr;      // the library the registration was built into
  const TypeInfo* declaringType = nullptr;
};

}  // namespace engine
