#pragma once
// Turns the pointer into moves of this piece: press on it to pick it up, it follows the
// pointer smoothly, and on release it lands in the nearest slot under it or flies back.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

class Emoji;

class EmojiDrag : public engine::Behaviour {
 public:
  bool IsDragging() const { return _isDragging; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  ENGINE_DATA_FRIEND(EmojiDrag)
  void HandleInput();
  engine::Vector3 GetMouseWorldPosition();
  void TryStartDrag(engine::Vector3 mousePos);
  void StartDrag(engine::Vector3 mousePos);
  void Drag(engine::Vector3 mousePos);
  void EndDrag(engine::Vector3 mousePos);
  bool TryPlaceOnSlot(engine::Vector3 worldPos);
  void OnDragStartFeedback();
  void OnDraggingFeedback() {}
  void OnDragEndFeedback() {}

  engine::LayerMask _slotLayer;
  engine::LayerMask _emojiLayer;
  float _maxRayDistance = 100.0f;
  engine::Vector3 _dragOffset;
  float _dragSmoothSpeed = 15.0f;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Emoji> _emoji;
  engine::Vector3 _offset;
  bool _isDragging = false;
};
