/*
 * Moves a piece into and out of the slot, keeping the occupant, the piece's own notice of it and
 * the two renderers in step. Place and Remove raise OnChanged last, so listeners see the finished
 * change. Clear instead works through the occupant, asking it to release its slot and then to
 * return.
 */
#include "game/board/EmojiSlot.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/DelayedCalls.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiSO.h"

void EmojiSlot::Awake() {
  if (_incorrectFeedback != nullptr) _incorrectFeedback->SetActive(false);
  UpdateSprites();
}

void EmojiSlot::UpdateSprites() {
  if (_emptyRenderer != nullptr) _emptyRenderer->setEnabled(IsEmpty());
  if (_filledRenderer != nullptr) _filledRenderer->setEnabled(!IsEmpty());
}

bool EmojiSlot::Place(Emoji* emoji) {
  if (!emoji || emoji->IsDestroyed()) return false;
  if (!IsEmpty()) {
    engine::Log::Warning(OccupiedWarning, this);
    return false;
  }
  // A piece that is already placed is asked to leave its former slot before this one records it.
  if (emoji->IsPlaced()) emoji->ReleaseSlot();
  _emoji = emoji;
  emoji->OnPlaced(this);
  UpdateSprites();
  engine::Transform* anchor = GetAnchor();
  engine::Transform* piece = emoji->transform();
  // The piece is centred on the anchor and takes its world rotation, so a tilted anchor tilts the
  // piece.
  piece->SetParent(anchor, false);
  piece->setLocalPosition(engine::Vector3::zero);
  piece->setRotation(anchor->rotation());
  OnChanged.Invoke(SlotStatus::Place);
  return true;
}

Emoji* EmojiSlot::Remove() {
  if (IsEmpty()) return nullptr;
  Emoji* former = _emoji.get();
  former->transform()->setRotation(engine::Quaternion::identity);
  // The piece is told while _emoji is still set, so IsEmpty() is false during this call.
  former->OnRemoved(this);
  _emoji = nullptr;
  UpdateSprites();
  OnChanged.Invoke(SlotStatus::Remove);
  return former;
}

bool EmojiSlot::AcceptsEmoji(const Emoji* emoji) const {
  if (!emoji || emoji->IsDestroyed()) return false;
  // An empty list accepts anything while the slot is free, and so judges any occupant wrong.
  if (_expectedEmojis.empty() && IsEmpty()) return true;
  // Matching is by asset identity: a slot listing two emojis takes either, and a piece without
  // data matches none.
  const EmojiSO* data = emoji->Data();
  return std::any_of(_expectedEmojis.begin(), _expectedEmojis.end(),
                     [data](const engine::Ref<EmojiSO>& expected) { return data && expected.get() == data; });
}

void EmojiSlot::ShowIncorrectFeedback(float duration) {
  if (_incorrectFeedback == nullptr) return;
  _incorrectFeedback->SetActive(true);
  // Dropping the pending hide gives a repeated warning its full time: shown for 2 s and again at
  // 1.5 s, the marker hides at 3.5 s, not at 2 s.
  engine::DelayedCalls::CancelInvoke(this, "HideIncorrectFeedback");
  engine::DelayedCalls::Invoke(this, "HideIncorrectFeedback", duration);
}

void EmojiSlot::HideIncorrectFeedback() {
  if (_incorrectFeedback != nullptr) _incorrectFeedback->SetActive(false);
}

engine::Transform* EmojiSlot::GetAnchor() const {
  if (_anchor != nullptr) return _anchor.get();
  return transform();
}

void EmojiSlot::Clear() {
  if (IsEmpty()) return;
  // Kept in a local because StartReturn needs the piece after the release, whatever has become of
  // _emoji by then.
  Emoji* occupant = _emoji.get();
  occupant->ReleaseSlot();
  occupant->StartReturn();
  _emoji = nullptr;
}

ENGINE_REGISTER_ENUM(SlotStatus, VALUE(Place), VALUE(Remove))

ENGINE_REGISTER_TYPE(EmojiSlot, engine::Behaviour, PRIVATE_FIELD(_expectedEmojis), PRIVATE_FIELD(_renderOrder),
                     PRIVATE_FIELD(_anchor), PRIVATE_FIELD(_emptyRenderer), PRIVATE_FIELD(_filledRenderer),
                     PRIVATE_FIELD(_incorrectFeedback), METHOD(HideIncorrectFeedback), METHOD(Clear))
