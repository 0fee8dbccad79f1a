#pragma once
// The piece's sprite and its sorting orders: the base order it falls back to when it loses
// focus, and 6 on top of everything while it is dragged.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/render/SpriteRenderer.h"

class Emoji;
class EmojiSO;

class EmojiVisual : public engine::Behaviour {
 public:
  static constexpr int FocusSortingOrder = 6;

  engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.get(); }
  int BaseSortingOrder() const { return _sortingOrder; }

  void Setup(const EmojiSO* data);
  void SetFocus(bool focus);
  void UpdateRenderOrder(int order);

  void SetSpriteRenderer(engine::SpriteRenderer* renderer) { _spriteRenderer = renderer; }

 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(EmojiVisual)
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<Emoji> _emoji;
  int _sortingOrder = 0;
};
