#pragma once
// One emoji of the game: its picture and display name. Pieces are the same emoji exactly when
// they refer to the same asset.
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/render/Sprite.h"

class EmojiSO : public engine::ScriptableObject {
 public:
  EmojiSO() { setName("Emoji Data"); }

  const engine::Ref<engine::Sprite>& Icon() const { return _icon; }
  const std::string& Name() const { return _name; }

  // For boards and tests made in code.
  void SetIcon(engine::Ref<engine::Sprite> icon) { _icon = std::move(icon); }
  void SetDisplayName(std::string name) { _name = std::move(name); }

 private:
  ENGINE_DATA_FRIEND(EmojiSO)
  engine::Ref<engine::Sprite> _icon;
  std::string _name;
};
