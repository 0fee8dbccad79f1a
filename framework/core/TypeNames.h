#pragma once
// Readable C++ type names for messages: the full name with its namespaces, as the compiler
// knows it, whatever the type registry calls the type.
#include <string>
#include <typeinfo>

namespace Solvane {

class TypeNames {
 public:
  static std::string FullName(const std::type_info& type);
  // The last component of the full name ("a::b::Record" gives "Record").
  static std::string ShortName(const std::type_info& type);
};

}  // namespace Solvane
