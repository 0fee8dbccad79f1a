/*
 * Looks sprites up by index, with a bounds check, and registers the list under the name "sprites".
 */
#include "engine/ui/SpriteSet.h"

#include "engine/data/Registration.h"

namespace engine {

Sprite* SpriteSet::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(sprites_.size())) return nullptr;
  return sprites_[static_cast<size_t>(index)].get();
}

ENGINE_REGISTER_TYPE(SpriteSet, ScriptableObject, PRIVATE_FIELD(sprites_, "sprites"))

}  // namespace engine
