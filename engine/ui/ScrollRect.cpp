/*
 * Moves the content through its anchored position so that its box, measured in the viewport's
 * local space, keeps covering the viewport. During a drag the position comes from the cursor's
 * travel since the press; otherwise LateUpdate corrects it, at once or with a spring. Both ask
 * CalculateOffset how far an edge has come inside, and dragging_ keeps them from working at the
 * same time. Normalized positions are read and set from the same two boxes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Returns a reference, so code that loops over the axes can also write the chosen component.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
template <class Bounds>
float Extent(const Bounds& b, int axis) {
  return Axis(b.max, axis) - Axis(b.min, axis);
}

// How far content pulled `overStretching` past an edge follows: ever less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // With a view of 100, a pull of 100 gives 1 - 1 / 1.55, so the content follows by about 35. The
  // result never reaches the view's size.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// A critically damped spring towards `target` that arrives in about `smoothTime`, never past it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x), the spring's decay over this step.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step landed on or beyond the target, seen from where it began. Stopping there,
  // with no velocity left, prevents a swing to the other side.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return KindCast<RectTransform>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* view = viewport();
  if (!view) return {};
  const Rect r = view->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* view = viewport();
  const RectTransform* c = content_.get();
  if (!view || !c) return {};
  // Goes through world space, so scale and rotation between content and viewport are counted; the
  // box is then taken around all four corners.
  const Matrix4x4 toView = view->worldToLocalMatrix() * c->localToWorldMatrix();
  Bounds b{Vector2(INFINITY, INFINITY), Vector2(-INFINITY, -INFINITY)};
  for (const Vector3& corner : c->GetLocalCorners()) {
    const Vector3 p = toView.MultiplyPoint3x4(corner);
    b.min = Vector2(std::min(b.min.x, p.x), std::min(b.min.y, p.y));
    b.max = Vector2(std::max(b.max.x, p.x), std::max(b.max.y, p.y));
  }
  // Content smaller than the view keeps its place by its pivot, as if it filled the view.
  const Bounds v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Extent(v, axis) - Extent(b, axis);
    if (excess <= 0) continue;
    // For a view from 0 to 100 and content from 60 to 100 with pivot 1, excess is 60 and the
    // centre moves from 80 to 50. The box becomes 0 to 100, so content resting against its pivot's
    // side needs no correction.
    const float centre = (Axis(b.min, axis) + Axis(b.max, axis)) / 2 - excess * (Axis(c->pivot(), axis) - 0.5f);
    const float half = Extent(v, axis) / 2;
    Axis(b.min, axis) = centre - half;
    Axis(b.max, axis) = centre + half;
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    // Negative when the content's low edge is inside the view: view.min 0 and content.min 20 give
    // -20, the move that closes the gap. ContentBounds is at least as large as the view, so the
    // opposite edge is not open as well.
    const float low = Axis(view.min, axis) - (Axis(content.min, axis) + Axis(delta, axis));
    const float high = Axis(view.max, axis) - (Axis(content.max, axis) + Axis(delta, axis));
    if (low < -0.001f)
      Axis(offset, axis) = low;
    else if (high > 0.001f)
      Axis(offset, axis) = high;
  }
  return offset;
}

bool ScrollRect::LocalCursor(const Vector2& screenPoint, Vector2& cursor) const {
  const RectTransform* view = viewport();
  if (!view) return false;
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint,
                                                                  canvas ? canvas->eventCamera() : nullptr, cursor);
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Vector2 current = c->anchoredPosition();
  // A locked axis keeps its present value, whatever the caller worked out for it.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) c->setAnchoredPosition(position);
}

// From where the pointer went down, so the content stays under it rather than lagging behind
// by the distance that made the press a drag.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!content_ || !isActiveAndEnabled() || !LocalCursor(data.pressPosition, pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  velocity_ = Vector2::zero;
  // Set last, once both starting points are stored, because OnDrag measures from them.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Vector2 cursor;
  if (!dragging_ || !content_ || !isActiveAndEnabled() || !LocalCursor(data.position, cursor)) return;
  // Measured from the start of the drag, not the last event, so corrections do not add up and
  // bringing the cursor back restores the place.
  Vector2 position = contentStart_ + (cursor - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0)
        Axis(position, axis) -= RubberDelta(Axis(offset, axis), Extent(view, axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero;
}

// After the frame's tweens, so a scroll tween that runs past an edge is pulled back too.
void ScrollRect::LateUpdate() {
  if (!content_ || dragging_) return;
  const Vector2 offset = CalculateOffset(Vector2::zero);
  if (offset == Vector2::zero) {
    velocity_ = Vector2::zero;
    return;
  }
  Vector2 position = content_->anchoredPosition();
  if (movementType_ == MovementType::Clamped) {
    position += offset;
  } else {
    for (int axis = 0; axis < 2; ++axis) {
      if (Axis(offset, axis) == 0) continue;
      const float from = Axis(position, axis);
      // The target is the present position plus the remaining offset, worked out anew each frame;
      // velocity_ carries the motion from one frame to the next.
      Axis(position, axis) =
          SmoothDamp(from, from + Axis(offset, axis), Axis(velocity_, axis), elasticity_, Time::unscaledDeltaTime());
    }
  }
  SetContentPosition(position);
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const float hidden = Extent(content, axis) - Extent(view, axis);
  if (hidden <= 0) return Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
  // A view from 0 to 100 over content from -50 to 150 hides 100 and reads 0.5.
  return (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const float hidden = Extent(content, axis) - Extent(view, axis);
  // The reverse of NormalizedPosition: 0.5 with 100 hidden puts the content's low edge 50 below
  // the view's. The value is not clamped, and a locked axis is moved too, since this bypasses
  // SetContentPosition.
  const float wantedMin = Axis(view.min, axis) - value * hidden;
  Vector2 position = c->anchoredPosition();
  Axis(position, axis) += wantedMin - Axis(content.min, axis);
  if (std::fabs(Axis(position, axis) - Axis(c->anchoredPosition(), axis)) <= 0.01f) return;
  c->setAnchoredPosition(position);
  // Spring motion left from before must not carry on from the new place.
  Axis(velocity_, axis) = 0;
}

void ScrollRect::setNormalizedPosition(const Vector2& value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

ENGINE_REGISTER_NESTED_ENUM(ScrollRect, MovementType, NAMED("ScrollRect.MovementType"), VALUE(Elastic), VALUE(Clamped))
ENGINE_REGISTER_TYPE(ScrollRect, Behaviour, PRIVATE_FIELD(content_, "content"), PRIVATE_FIELD(viewport_, "viewport"),
                     PRIVATE_FIELD(horizontal_, "horizontal"), PRIVATE_FIELD(vertical_, "vertical"),
                     PRIVATE_FIELD(movementType_, "movementType"), PRIVATE_FIELD(elasticity_, "elasticity"))

}  // namespace engine
