#include "engine/ui/SpriteSet.h"

#include "engine/data/Registration.h"

namespace engine {

Sprite* SpriteSet::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(sprites_.size())) return nullptr;
  return sprites_[static_cast<size_t>(index)].get();
}

void EngineRegisterType_SpriteSet();
void EngineRegisterType_SpriteSet() {
  Register<SpriteSet, ScriptableObject>("SpriteSet").Field("sprites", &SpriteSet::sprites_);
}
namespace {
[[maybe_unused]] const bool spriteSetRegistered = (EngineRegisterType_SpriteSet(), true);
}

}  // namespace engine
