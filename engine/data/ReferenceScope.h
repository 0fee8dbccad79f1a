#pragma once
#include "engine/data/Json.h"

namespace engine {

class Object;
class ReadContext;

// Resolves the references that are local to the text being read: ids of a scene or template
// file, or instance ids in text written by the JSON utility.
class ReferenceScope {
 public:
  virtual ~ReferenceScope() = default;
  // `value` is an integer or an object; returns null when it names nothing (the caller reports).
  virtual Object* Resolve(const Json& value, ReadContext& ctx) const = 0;
};

}  // namespace engine
