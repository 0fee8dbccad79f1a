#pragma once
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/data/CallbackArgument.h"

namespace engine {

class Object;

// A method that designer-bound callback lists may call: no argument or one.
struct MethodInfo {
  std::string name;
  CallbackArgument::Kind argument = CallbackArgument::Kind::None;
  const std::type_info* enumType = nullptr;          // int arguments that are enums, read by member name too
  std::function<bool(const Object*)> acceptsObject;  // object arguments: the parameter's type test
  std::string objectTypeName;
  std::function<void(Object& target, const CallbackArgument& argument)> invoke;
};

}  // namespace engine
