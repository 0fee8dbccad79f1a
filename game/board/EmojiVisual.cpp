/*
 * Switches the sprite between its remembered base order and the focus order; without a renderer
 * the calls do nothing.
 */
#include "game/board/EmojiVisual.h"

#include "game/board/Emoji.h"
#include "game/board/EmojiSO.h"

void EmojiVisual::Awake() {
  _emoji = GetComponent<Emoji>();
  if (_spriteRenderer != nullptr) _sortingOrder = _spriteRenderer->sortingOrder();
}

void EmojiVisual::Setup(const EmojiSO* data) {
  if (!data || data->IsDestroyed() || _spriteRenderer == nullptr) return;
  _spriteRenderer->setSprite(data->Icon());
  // The current order becomes the base, so call Setup out of focus, or the focus order would be
  // remembered instead.
  _sortingOrder = _spriteRenderer->sortingOrder();
}

void EmojiVisual::SetFocus(bool focus) {
  if (_spriteRenderer == nullptr) return;
  _spriteRenderer->setSortingOrder(focus ? FocusSortingOrder : _sortingOrder);
}

void EmojiVisual::UpdateRenderOrder(int order) {
  if (_spriteRenderer == nullptr) return;
  _spriteRenderer->setSortingOrder(order);
  _sortingOrder = order;
}

ENGINE_REGISTER_TYPE(EmojiVisual, engine::Behaviour, PRIVATE_FIELD(_spriteRenderer))
