#pragma once
// The pictures a rich-text label can put inline with "<sprite index=N>"; an asset so labels
// share one set ("type": "SpriteSet", "sprites": [...]).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/data/ScriptableObject.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteSet : public ScriptableObject {
 public:
  const std::vector<Ref<Sprite>>& sprites() const { return sprites_; }
  void setSprites(std::vector<Ref<Sprite>> sprites) { sprites_ = std::move(sprites); }
  void Add(Ref<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }
  // Null for an index out of range or a sprite that is gone.
  Sprite* Get(int index) const;

 private:
  ENGINE_DATA_FRIEND(SpriteSet)
  std::vector<Ref<Sprite>> sprites_;
};

}  // namespace engine
