#pragma once
// A place on the board that holds one piece and knows which emojis belong in it. It reports
// every change of occupant to its board, which decides when to judge.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/render/Renderer.h"
#include "game/board/SlotStatus.h"

class Emoji;
class EmojiSO;

class EmojiSlot : public engine::Behaviour {
 public:
  static constexpr const char* OccupiedWarning = "[SLOT] Slot already occupied!";

  engine::Event<SlotStatus> OnChanged;

  const std::vector<engine::Ref<EmojiSO>>& ExpectedEmojis() const { return _expectedEmojis; }
  Emoji* CurrentEmoji() const { return _emoji.get(); }
  bool IsEmpty() const { return _emoji == nullptr; }
  int RenderOrder() const { return _renderOrder; }

  bool Place(Emoji* emoji);
  Emoji* Remove();
  bool AcceptsEmoji(const Emoji* emoji) const;
  void ShowIncorrectFeedback(float duration);
  engine::Transform* GetAnchor() const;
  void Clear();

  // For boards made in code.
  void SetExpectedEmojis(std::vector<engine::Ref<EmojiSO>> expected) { _expectedEmojis = std::move(expected); }
  void SetIncorrectFeedback(engine::GameObject* marker) { _incorrectFeedback = marker; }

 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(EmojiSlot)
  void HideIncorrectFeedback();
  void UpdateSprites();

  std::vector<engine::Ref<EmojiSO>> _expectedEmojis;
  int _renderOrder = 0;
  engine::Ref<engine::Transform> _anchor;
  engine::Ref<engine::Renderer> _emptyRenderer;
  engine::Ref<engine::Renderer> _filledRenderer;
  engine::Ref<engine::GameObject> _incorrectFeedback;
  engine::Ref<Emoji> _emoji;
};
