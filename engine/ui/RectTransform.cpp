/*
 * Keeps each rectangle's local position in step with its anchors, pivot, size and anchored
 * position. Most setters first absorb a move made directly on the transform, then store their
 * value and call Relayout, which writes the position and brings the children along. Such outside
 * moves are recognised by comparing the local position with the one last written; PositionWritten
 * lists them, and TakeMovesSinceLastPass hands the list to a layout pass.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registration.h"

namespace engine {
namespace {

// Handles: a listed rect transform may be destroyed before the next layout pass.
struct Moves {
  std::vector<Ref<RectTransform>> listed;
  // Set once a move has been dropped; nothing more is listed until the next pass clears it.
  bool overflowed = false;
};

Moves& M() {
  static Moves moves;
  return moves;
}

// Past this many, a full pass is cheaper than the list and keeps its memory bounded when no
// pass runs at all (rect transforms moved with no canvas on screen).
constexpr size_t kMaxListedMoves = 1024;

}  // namespace

void RectTransform::setAnchorMin(const Vector2& v) {
  // An outside move has to be converted while the old anchors still stand, because AnchorReference
  // depends on them. During a field copy the values are only partly set, so this is left out.
  if (!copyingFields_) TakeOverOutsideMove();
  anchorMin_ = v;
  Relayout();
}

void RectTransform::setAnchorMax(const Vector2& v) {
  if (!copyingFields_) TakeOverOutsideMove();
  anchorMax_ = v;
  Relayout();
}

void RectTransform::setPivot(const Vector2& v) {
  if (!copyingFields_) TakeOverOutsideMove();
  pivot_ = v;
  Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
  // With the anchor reference at (50, 50) and an object moved to (60, 45), this answers (10, -5)
  // without storing it.
  if (MovedFromOutside()) return Vector2(localPosition()) - AnchorReference();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(const Vector2& v) {
  // Replaces any outside move, so none is taken over. Children are not laid out again, since their
  // placement depends on this rectangle's size and pivot, not on where it sits.
  anchoredPosition_ = v;
  if (!copyingFields_) WritePosition();
}

void RectTransform::setSizeDelta(const Vector2& v) {
  if (!copyingFields_) TakeOverOutsideMove();
  sizeDelta_ = v;
  Relayout();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::setOffsetMin(const Vector2& v) {
  TakeOverOutsideMove();
  const Vector2 change = v - offsetMin();
  sizeDelta_ -= change;
  // Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size 100 and
  // position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the other
  // edge stays at 50.
  anchoredPosition_ += change * (Vector2::one - pivot_);
  Relayout();
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2::one - pivot_); }

void RectTransform::setOffsetMax(const Vector2& v) {
  TakeOverOutsideMove();
  const Vector2 change = v - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // The anchors already supply part of the size: in a parent 200 wide with anchors 0 and 1, asking
  // for 150 stores -50. Without a parent rectangle the whole size is stored.
  const Vector2 parentSize = ParentRect().size();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal)
    delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  setSizeDelta(delta);
}

Rect RectTransform::rect() const {
  const Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the local origin: size (100, 40) with pivot (0.5, 0) spans x from -50 to 50 and y
  // from 0 to 40.
  return Rect(-(pivot_ * size), size);
}

// Clockwise from the lower-left corner, with y up.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
          Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Reading corners must not see a placement that a parent's resize has not reached yet.
  const_cast<RectTransform*>(this)->UpdateLayoutFromRoot();
  const Matrix4x4 toWorld = localToWorldMatrix();
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
  return corners;
}

RectTransform* RectTransform::parentRect() const { return KindCast<RectTransform>(parent()); }

Rect RectTransform::ParentRect() const {
  const RectTransform* p = parentRect();
  return p ? p->rect() : Rect::zero;
}

void RectTransform::UpdateLayout() {
  TakeOverOutsideMove();
  WritePosition();
  for (Transform* child : children())
    if (auto* rt = KindCast<RectTransform>(child)) rt->UpdateLayout();
}

void RectTransform::UpdateLayoutFromRoot() {
  // Ancestors are placed first, up to the first parent that is not a RectTransform. Siblings are
  // left alone, unlike in UpdateLayout, which goes down through all children.
  if (RectTransform* p = parentRect()) p->UpdateLayoutFromRoot();
  TakeOverOutsideMove();
  WritePosition();
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  const Vector2 low = parent.NormalizedToPoint(anchorMin_);
  const Vector2 high = parent.NormalizedToPoint(anchorMax_);
  // The pivot picks the point between the anchors: from -100 to 100 with pivot 0.25 it is -50.
  return low + (high - low) * pivot_;
}

// Exact: layout compares against the very floats it wrote.
bool RectTransform::MovedFromOutside() const {
  const Vector3 p = localPosition();
  // Depth is not compared, as layout does not control z and WritePosition carries it through.
  return p.x != written_.x || p.y != written_.y;
}

void RectTransform::TakeOverOutsideMove() {
  if (MovedFromOutside()) anchoredPosition_ = Vector2(localPosition()) - AnchorReference();
}

void RectTransform::WritePosition() {
  const Vector2 p = AnchorReference() + anchoredPosition_;
  written_ = Vector3(p.x, p.y, localPosition().z);
  // Keeps PositionWritten from listing layout's own write as an outside move.
  writing_ = true;
  setLocalPosition(written_);
  writing_ = false;
}

void RectTransform::PositionWritten() {
  // One entry per object is enough, since the pass reads its position at that time.
  if (writing_ || listedAsMoved_ || !MovedFromOutside()) return;
  Moves& m = M();
  if (m.overflowed) return;
  if (m.listed.size() >= kMaxListedMoves) {
    m.overflowed = true;
    return;
  }
  listedAsMoved_ = true;
  m.listed.emplace_back(this);
}

void RectTransform::TakeOverMove() {
  TakeOverOutsideMove();
  WritePosition();
}

bool RectTransform::TakeMovesSinceLastPass(void (*visit)(RectTransform& moved)) {
  Moves& m = M();
  // Entries are taken off as they are visited: a visit never lists anything, but stays safe if
  // it did.
  for (size_t i = 0; i < m.listed.size(); ++i) {
    RectTransform* rt = m.listed[i].get();
    if (!rt) continue;
    // Cleared even when nothing is visited; otherwise the object could not be listed again.
    rt->listedAsMoved_ = false;
    if (visit && !m.overflowed) visit(*rt);
  }
  m.listed.clear();
  // False tells the caller that moves were dropped and none of the remaining entries were visited,
  // so only a full layout covers them.
  const bool complete = !m.overflowed;
  m.overflowed = false;
  return complete;
}

void RectTransform::EndFieldCopy() {
  // Setters only stored their values during the copy, so the position is written once here from
  // the complete set.
  copyingFields_ = false;
  WritePosition();
}

// Children measure themselves against this rectangle, so they follow it at once.
void RectTransform::Relayout() {
  if (copyingFields_) return;
  WritePosition();
  for (Transform* child : children())
    if (auto* rt = KindCast<RectTransform>(child)) rt->UpdateLayout();
}

// A null visitor empties the list and clears the flags without moving anything.
ENGINE_STATIC_RESET(RectTransformMoves, [] { RectTransform::TakeMovesSinceLastPass(nullptr); })

ENGINE_REGISTER_TYPE(RectTransform, Transform, ACCESSOR(anchorMin, setAnchorMin), ACCESSOR(anchorMax, setAnchorMax),
                     ACCESSOR(pivot, setPivot), ACCESSOR(sizeDelta, setSizeDelta),
                     ACCESSOR(anchoredPosition, setAnchoredPosition))

}  // namespace engine
