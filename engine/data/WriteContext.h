#pragma once
#include "engine/data/Json.h"

namespace engine {

class Object;

// How references are written: assets and templates by path, other live objects by instance id
// (readable back by the JSON utility in the same run), nothing as null.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual Json EncodeReference(const Object* object) const;
};

}  // namespace engine
