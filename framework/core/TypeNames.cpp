#include "framework/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Solvane {

std::string TypeNames::FullName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TypeNames::ShortName(const std::type_info& type) {
  std::string full = FullName(type);
  // Template arguments may hold "::" of their own; cut only before the first '<'.
  size_t end = full.find('<');
  size_t cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Solvane
