#pragma once
#include <string>
#include <vector>

namespace engine {

struct TypeInfo;

// A library that registrations were built into (each library's build names it), with the types
// it registered in registration order.
struct ModuleInfo {
  std::string name;      // "framework_helpers"
  std::string fullName;  // "framework_helpers, Version=1.0.0"
  std::vector<const TypeInfo*> types;
};

}  // namespace engine
