#pragma once
// Parenting UI rectangles to canvases.
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Solvane::Helpers {

class RectTransformHelper {
 public:
  // Under a screen-overlay canvas: parented, keeping the world position when asked. Under
  // another canvas with worldPositionStays: parented, then moved to the screen point its
  // camera gives for (world x, world y, 0). Otherwise left as it is.
  static void SetParentCanvas(const engine::Ref<engine::RectTransform>& rectTransform,
                              const engine::Ref<engine::Canvas>& canvas, bool worldPositionStays = false);
};

}  // namespace Solvane::Helpers
