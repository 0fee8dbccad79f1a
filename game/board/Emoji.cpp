/*
 * Moves a piece between its tray place and the slots. OnPlaced and OnRemoved record which slot
 * holds it, ReleaseSlot asks that slot to let go, and StartReturn picks the target that Update
 * then flies towards frame by frame. A placement ends a running flight. The piece has to stand at
 * its tray place when Awake runs, since home is the position found there.
 */
#include "game/board/Emoji.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/board/EmojiFactory.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"
#include "game/board/EmojiVisual.h"

using engine::Vector2;
using engine::Vector3;

void Emoji::Awake() {
  _startPosition = transform()->position();
  _visual = GetComponent<EmojiVisual>();
}

void Emoji::Update() {
  if (_isReturning) ReturnToTarget();
}

void Emoji::Setup(EmojiSO* data) {
  _data = data;
  // The visual is found in Awake, so a call before that stores the data but leaves the visual as
  // it was.
  if (_visual != nullptr) _visual->Setup(data);
}

void Emoji::OnPlaced(EmojiSlot* slot) {
  _currentSlot = slot;
  // Caught on its way back and dropped in a slot, it stays there: a return left running would
  // carry it off to its old target while it still counts as placed.
  _isReturning = false;
  if (_visual != nullptr) _visual->UpdateRenderOrder(slot->RenderOrder());
  Solvane::Sounds::Sound::PlaySFX("sfx_emoji_placed");
  Solvane::HapticsCore::Haptics::Play(Solvane::HapticsCore::HapticPresetType::SoftImpact);
}

void Emoji::OnRemoved(EmojiSlot* slot) {
  // A late report from a slot the piece has already left must not clear the slot it sits in now.
  if (!_currentSlot.SameAs(slot)) return;
  _currentSlot = nullptr;
  // Straight on the renderer: the visual keeps the slot's order as its base order.
  if (_visual != nullptr && _visual->SpriteRenderer()) _visual->SpriteRenderer()->setSortingOrder(0);
}

void Emoji::ReleaseSlot() {
  if (!IsPlaced()) return;
  _currentSlot->Remove();
  if (_visual != nullptr) _visual->UpdateRenderOrder(0);
}

void Emoji::StartReturn() {
  const Vector3 position = transform()->position();
  if (IsPlaced()) {
    const Vector3 anchor = _currentSlot->GetAnchor()->position();
    if (Vector2::Distance({position.x, position.y}, {anchor.x, anchor.y}) > SlotReturnDistance) ReleaseSlot();
  }
  // With a tray place at y -3 the limit is -2: a piece its slot still holds flies to the anchor
  // from y -1.5 but goes home from y -2.5.
  if (position.y <= _startPosition.y + SlotReturnHeight || !IsPlaced()) {
    ReleaseSlot();
    GoHome();
  } else {
    _returnTarget = _currentSlot->GetAnchor()->position();
  }
  _isReturning = true;
}

void Emoji::GoHome() {
  _returnTarget = _startPosition;
  engine::Transform* tray = EmojiFactory::Parent();
  if (!tray) return;
  engine::Transform* t = transform();
  const Vector3 world = t->position();
  t->SetParent(tray, true);
  t->setLocalScale(Vector3::one);
  // Puts back the position saved before the change of parent and scale, so the flight starts where
  // the piece was let go.
  t->setPosition(world);
}

void Emoji::ReturnToTarget() {
  engine::Transform* t = transform();
  Vector3 position = Vector3::MoveTowards(t->position(), _returnTarget, _returnSpeed * engine::Time::deltaTime());
  if (Vector3::Distance(position, _returnTarget) < ArrivalDistance) {
    position = _returnTarget;
    _isReturning = false;
  }
  t->setPosition(position);
}

void Emoji::ResetPosition() {
  // Freed first, so that StartReturn heads for the tray even when the piece is high up and close
  // to its slot.
  ReleaseSlot();
  StartReturn();
}

void Emoji::Discard() {
  if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
  // Listeners are told while the piece still exists and are then dropped, so a repeated call
  // before the object is gone reaches none of them.
  OnDiscarded.Invoke(this);
  OnDiscarded.Clear();
  Destroy(gameObject());
}

ENGINE_REGISTER_TYPE(Emoji, engine::Behaviour, PRIVATE_FIELD(_data), PRIVATE_FIELD(_returnSpeed), METHOD(ResetPosition),
                     METHOD(Discard))
