#pragma once
// The gameplay scene's tray: hands the piece template, the tray transform and the two tray
// backgrounds to the factory when the scene wakes, before any board starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/render/Renderer.h"

class Emoji;

class EmojiSpawn : public engine::Behaviour {
 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(EmojiSpawn)
  engine::Ref<Emoji> _emojiPrefab;
  engine::Ref<engine::Transform> _parent;
  engine::Ref<engine::Renderer> _singleSpriteRenderer;
  engine::Ref<engine::Renderer> _doubleSpriteRenderer;
};
