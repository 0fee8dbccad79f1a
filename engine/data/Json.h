#pragma once
// The JSON value type of the data files. Ordered, so that fields are written in declaration
// order and errors are reported in the order the file lists its members.
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
