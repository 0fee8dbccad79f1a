#pragma once
#include <string>

#include "sdk/analytics/EventParameters.h"

namespace Sdk {

// One custom event as the general analytics stand-in received it.
struct CustomEventRecord {
  std::string name;
  EventParameters parameters;
};

}  // namespace Sdk
