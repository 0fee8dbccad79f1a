#pragma once
#include <string>

#include "engine/data/CallbackList.h"

// One value a PrimitiveFieldWatcher looks for; only the member of the watched value's type counts.
struct PrimitiveCase {
  std::string stringValue;
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  engine::CallbackList onMatch;
};
