#pragma once
#include "engine/core/Instantiate.h"

namespace engine {

// Copying fields for Instantiate: references into the copied hierarchy go to the copies.
class CopyContext {
 public:
  explicit CopyContext(const CloneMap& map) : map_(&map) {}
  Object* Remap(Object* original) const {
    Object* copy = map_->Find(original);
    return copy ? copy : original;
  }

 private:
  const CloneMap* map_;
};

}  // namespace engine
