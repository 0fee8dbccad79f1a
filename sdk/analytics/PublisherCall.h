#pragma once
#include <string>

#include "engine/data/Json.h"

namespace Sdk {

// One analytics call as the publisher stand-in received it: the call's name, its record (or
// its arguments) as JSON, and the extra data (null when none was passed).
struct PublisherCall {
  std::string call;
  engine::Json args;
  engine::Json extraData;
};

}  // namespace Sdk
