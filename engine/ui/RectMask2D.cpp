/*
 * Works out what a mask lets through, as a pixel box for drawing and as a yes or no for the
 * pointer. Both answers combine the mask's own rectangle with that of the next enabled mask above,
 * which does the same in turn up to the outermost.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  // Boxes that do not meet give a size of zero, never a negative one.
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

const RectMask2D* RectMask2D::Around(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->ParentObject()) {
    const auto* mask = go->GetComponent<RectMask2D>();
    // A disabled mask is passed over and the search goes on above it.
    if (mask && mask->enabled()) return mask;
  }
  return nullptr;
}

const RectMask2D* RectMask2D::Outer() const {
  // Starting at this object would find this mask again, and the recursion through Outer would not
  // end.
  const GameObject* parent = gameObject()->ParentObject();
  return parent ? Around(*parent) : nullptr;
}

PixelRect RectMask2D::ScreenClip(const ViewMapping& view) const {
  const auto* rect = KindCast<RectTransform>(transform());
  // Without a RectTransform the clip is empty and hides everything, just as Contains then refuses
  // every point.
  if (!rect) return {};
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Vector3& corner : rect->GetWorldCorners()) {
    const Vector2 p = view.ToScreen(corner);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // Edges on pixel boundaries, as the graphics inside round theirs.
  const int x0 = static_cast<int>(std::lround(minX));
  const int y0 = static_cast<int>(std::lround(minY));
  // The size comes from the rounded edges, not from rounding the width: 10.4 to 20.6 becomes 10 to
  // 21, 11 wide, where the width of 10.2 would round to 10.
  PixelRect clip{x0, y0, std::max(static_cast<int>(std::lround(maxX)) - x0, 0),
                 std::max(static_cast<int>(std::lround(maxY)) - y0, 0)};
  if (const RectMask2D* outer = Outer()) clip = Intersect(clip, outer->ScreenClip(view));
  return clip;
}

bool RectMask2D::Contains(const Vector2& screenPoint, const Camera* eventCamera) const {
  const auto* rect = KindCast<RectTransform>(transform());
  if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) return false;
  const RectMask2D* outer = Outer();
  return !outer || outer->Contains(screenPoint, eventCamera);
}

ENGINE_REGISTER_TYPE(RectMask2D, Behaviour)

}  // namespace engine
