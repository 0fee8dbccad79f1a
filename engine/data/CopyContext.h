#pragma once
#include "engine/core/Instantiate.h"

namespace engine {

// Copying fields for Instantiate: references into the copied hierarchy go to the copies.
class CopyContext {
 public:
  explicit CopyContext(const CloneMap& map) : map_(&map) {}
  Object* Remap(Object* original) const {
    auto it = map_->find(original);
    return it == map_->end() ? original : it->second;
  }

 private:
  const CloneMap* map_;
};

}  // namespace engine
