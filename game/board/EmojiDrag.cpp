/*
 * Runs a piece's drag from press to release by polling the pointer each frame while dragging is
 * enabled. A press that hits this piece selects it in EmojiDragManager, and that shared selection
 * keeps other pieces from starting. While the button is held the piece eases toward the pointer.
 * Ending the drag clears the selection first, then offers the piece to the nearest slot, and a
 * refusal sends it to Emoji::StartReturn.
 */
#include "game/board/EmojiDrag.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiSlot.h"
#include "game/board/EmojiVisual.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// Nearest by planar distance to the collider's object; the query's order breaks ties.
engine::Collider2D* Nearest(const std::vector<engine::Collider2D*>& hits, const Vector3& point) {
  // Stays null when there are no hits, which both callers treat as a miss.
  engine::Collider2D* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::Collider2D* hit : hits) {
    const Vector3 p = hit->transform()->position();
    const float distance = Vector2::Distance({p.x, p.y}, {point.x, point.y});
    if (distance < best) {
      best = distance;
      nearest = hit;
    }
  }
  return nearest;
}

}  // namespace

void EmojiDrag::Awake() {
  _camera = engine::Camera::main();
  _emoji = GetComponent<Emoji>();
}

void EmojiDrag::Update() { HandleInput(); }

void EmojiDrag::HandleInput() {
  if (!EmojiDragManager::DragEnabled()) return;
  const Vector3 p = GetMouseWorldPosition();
  // A successful press sets _isDragging before the next check, so the first Drag step happens in
  // the same frame.
  if (Input::GetMouseButtonDown(0)) TryStartDrag(p);
  if (!_isDragging) return;
  if (Input::GetMouseButton(0)) Drag(p);
  // A release missed while dragging was off (a popup over the board) ends the drag as soon as the
  // piece reads the pointer again: left selected, it would hang where it was until some later
  // press dragged it off from there.
  if (_isDragging && (!Input::GetMouseButton(0) || Input::TouchCount() > 1)) EndDrag(p);
}

Vector3 EmojiDrag::GetMouseWorldPosition() {
  const Vector3 m = Input::MousePosition();
  const bool offScreen = m.x < 0 || m.x > static_cast<float>(engine::Screen::width()) || m.y < 0 ||
                         m.y > static_cast<float>(engine::Screen::height());
  // A board woken before its camera finds it later.
  if (_camera == nullptr) _camera = engine::Camera::main();
  // With no usable pointer the piece's own position stands in for it.
  if (offScreen || _camera == nullptr) return transform()->position();
  // A camera at z = -10 gives a depth of 10, the distance to the z = 0 plane the board is handled
  // on.
  const float depth = std::fabs(_camera->transform()->position().z);
  Vector3 world = _camera->ScreenToWorldPoint({m.x, m.y, depth});
  world.z = 0;
  return world;
}

void EmojiDrag::TryStartDrag(Vector3 mousePos) {
  // Several pieces may see the same press in one frame; the first to select itself shuts out the
  // rest.
  if (EmojiDragManager::HasSelected()) return;
  const auto hits = engine::Physics2D::OverlapPointAll({mousePos.x, mousePos.y}, _emojiLayer);
  engine::Collider2D* nearest = Nearest(hits, mousePos);
  // Where pieces overlap, only the one whose own object carries the nearest collider picks itself
  // up.
  if (nearest && nearest->gameObject() == gameObject()) StartDrag(mousePos);
}

void EmojiDrag::StartDrag(Vector3 mousePos) {
  // Raised before Select, so listeners still find nothing selected and must use the emoji they are
  // passed.
  EmojiDragManager::RaiseDragStarted(_emoji.get());
  EmojiDragManager::Select(_emoji.get());
  _isDragging = true;
  // Keeps the grabbed point under the pointer: a piece at x = 2 pressed at x = 2.3 stores -0.3 and
  // does not jump to centre itself. The pointer's z is 0, so the offset also carries the piece's
  // own depth.
  _offset = transform()->position() - mousePos;
  if (_emoji != nullptr && _emoji->Visual()) _emoji->Visual()->SetFocus(true);
  OnDragStartFeedback();
}

void EmojiDrag::Drag(Vector3 mousePos) {
  engine::Transform* t = transform();
  const Vector3 target = mousePos + _offset + _dragOffset;
  // At speed 15 and 60 frames a second the step is 0.25, a quarter of the remaining gap. The clamp
  // stops a frame longer than 1/15 s from overshooting the target.
  const float step = engine::Mathf::Clamp01(engine::Time::deltaTime() * _dragSmoothSpeed);
  const Vector3 position = t->position();
  t->setPosition(position + (target - position) * step);
}

void EmojiDrag::EndDrag(Vector3 /*mousePos*/) {
  EmojiDragManager::Deselect();
  _isDragging = false;
  // The drop is judged where the piece is, which can trail the pointer because of the smoothing.
  if (!TryPlaceOnSlot(transform()->position()) && _emoji != nullptr) _emoji->StartReturn();
  if (_emoji != nullptr && _emoji->Visual()) _emoji->Visual()->SetFocus(false);
}

bool EmojiDrag::TryPlaceOnSlot(Vector3 worldPos) {
  const auto hits = engine::Physics2D::OverlapPointAll({worldPos.x, worldPos.y}, _slotLayer);
  engine::Collider2D* nearest = Nearest(hits, worldPos);
  if (!nearest) return false;
  auto* slot = nearest->gameObject()->GetComponent<EmojiSlot>();
  // Only the nearest slot is tried: if it refuses the piece, another slot under the same point is
  // not considered.
  return slot && slot->Place(_emoji.get());
}

void EmojiDrag::OnDragStartFeedback() {
  Solvane::Sounds::Sound::PlaySFX("sfx_emoji_pickup");
  Solvane::HapticsCore::Haptics::Play(Solvane::HapticsCore::HapticPresetType::SoftImpact);
}

ENGINE_REGISTER_TYPE(EmojiDrag, engine::Behaviour, PRIVATE_FIELD(_slotLayer), PRIVATE_FIELD(_emojiLayer),
                     PRIVATE_FIELD(_maxRayDistance), PRIVATE_FIELD(_dragOffset), PRIVATE_FIELD(_dragSmoothSpeed))
