#pragma once
// Text parameters of a custom event, kept in the order the caller added them.
#include <string>
#include <utility>
#include <vector>

namespace Sdk {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace Sdk
