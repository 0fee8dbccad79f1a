#pragma once
// A Transform for UI: a rectangle placed in its parent's rectangle by anchors (shares of the
// parent's size), a pivot, an anchored position and a size delta. The base localPosition stays
// what the world reads; layout rewrites it when the parent's rectangle changes, and a direct
// write to it (a local-x tween, a reparent) is taken over as the new anchored position.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() {
    followsMoves_ = true;
    AddKind(detail::kRectTransformKind);
  }

  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(const Vector2& v);
  // (0, 0) the bottom-left of the rectangle, (1, 1) its top-right.
  Vector2 pivot() const { return pivot_; }
  void setPivot(const Vector2& v);
  // The pivot's place relative to the anchors' reference point.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(const Vector2& v);
  // The size beyond the anchors' span (the whole size when both anchors coincide).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(const Vector2& v);
  // The bottom-left corner's offset from anchorMin, and the top-right's from anchorMax.
  Vector2 offsetMin() const;
  void setOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void setOffsetMax(const Vector2& v);
  // Keeps the anchors and the pivot's place; only the size along the axis changes.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // In local space, relative to the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The parent's rectangle (a zero rectangle at the origin without a RectTransform parent).
  Rect ParentRect() const;
  RectTransform* parentRect() const;

  // Rewrites localPosition from the anchored position against the parent's current rectangle,
  // then does the same for every descendant.
  void UpdateLayout();
  // The same for the chain from the root down to this one, so world values are current.
  void UpdateLayoutFromRoot();

  // The rect transforms whose local position was written from outside layout since the last
  // call (destroyed ones left out), each once: `visit` takes over each move the canvases lay
  // out. False when too many were moved to be listed, and every canvas has to be laid out.
  static bool TakeMovesSinceLastPass(void (*visit)(RectTransform& moved));
  // Takes this one's own move over, without its children: they measure against its rectangle,
  // which a move does not change.
  void TakeOverMove();

  // A copy sets every field, the anchored position last: the place it ends with depends only on
  // the fields and the parent's rectangle, and its children are copied after it.
  void BeginFieldCopy() override { copyingFields_ = true; }
  void EndFieldCopy() override;

 protected:
  void PositionWritten() override;

 private:
  Vector2 AnchorReference() const;
  bool MovedFromOutside() const;
  void TakeOverOutsideMove();
  void WritePosition();
  void Relayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_ = Vector2::zero;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector3 written_ = Vector3::zero;  // the localPosition layout wrote last
  bool writing_ = false;             // layout itself is writing the local position
  bool listedAsMoved_ = false;
  bool copyingFields_ = false;
};

template <>
inline constexpr uint8_t detail::kindOf<RectTransform> = detail::kRectTransformKind;

}  // namespace engine
