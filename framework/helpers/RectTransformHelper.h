#pragma once
// Parenting UI rectangles to canvases, and scrolling a scroll view to one of its children.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Solvane::Helpers {

class RectTransformHelper {
 public:
  // Under a screen-overlay canvas: parented, keeping the world position when asked. Under
  // another canvas with worldPositionStays: parented, then moved to the screen point its
  // camera gives for (world x, world y, 0). Otherwise left as it is.
  static void SetParentCanvas(const engine::Ref<engine::RectTransform>& rectTransform,
                              const engine::Ref<engine::Canvas>& canvas, bool worldPositionStays = false);

  // The content position that shows `child`: minus its local position plus the viewport's,
  // read after every canvas's layout has been brought up to date.
  static engine::Vector2 GetPositionFromScrollRectChild(const engine::Ref<engine::ScrollRect>& scrollRect,
                                                        const engine::Ref<engine::RectTransform>& child);
  // Moves the content there over `duration` seconds of game time, evenly and without snapping
  // to whole units; returns at once, leaving the tween to run.
  static void ScrollToChild(const engine::Ref<engine::ScrollRect>& scrollRect,
                            const engine::Ref<engine::RectTransform>& child, float duration = 0.5f);
};

}  // namespace Solvane::Helpers
