#pragma once
// A scroll view: a content rectangle that the pointer drags about inside a viewport rectangle,
// along either axis or both. A RectMask2D on the viewport clips the content to it. Elastic
// movement lets the content be pulled past its edges against a growing resistance and springs
// it back once let go; clamped movement stops it at the edges. Without a viewport of its own
// the view's own rectangle is the viewport.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* content) { content_ = content; }
  RectTransform* viewport() const;
  void setViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void setVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void setMovementType(MovementType type) { movementType_ = type; }
  // Seconds an elastic view takes, roughly, to spring back.
  float elasticity() const { return elasticity_; }
  void setElasticity(float seconds) { elasticity_ = seconds; }

  // Per axis, 0 shows the content's left (bottom) edge and 1 its right (top) edge; a content no
  // larger than the viewport reads 0, or 1 when it sits past the viewport's low edge.
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(const Vector2& value);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(ScrollRect)
  struct Bounds {
    Vector2 min, max;
  };
  Bounds ViewBounds() const;
  // The content's rectangle in the viewport's space, widened to the viewport where it is smaller.
  Bounds ContentBounds() const;
  // How far the content must move, after moving by `delta`, to stay within the viewport.
  Vector2 CalculateOffset(const Vector2& delta) const;
  bool LocalCursor(const Vector2& screenPoint, Vector2& cursor) const;
  void SetContentPosition(Vector2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
};

}  // namespace engine
