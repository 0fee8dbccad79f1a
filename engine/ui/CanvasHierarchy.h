#pragma once
// What the canvases hold, in the order they draw: root canvases by sorting order (ties keep
// hierarchy order), then each canvas's objects depth-first, so later siblings and children draw
// over earlier ones. The UI event system reads it backwards to find the topmost graphic.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class RectMask2D;
class Renderer;

struct CanvasItem {
  Canvas* rootCanvas = nullptr;
  Graphic* graphic = nullptr;    // one of these two is set
  Renderer* renderer = nullptr;  // a world renderer inside a screen-space canvas
  const RectMask2D* mask = nullptr;  // the nearest mask that clips it, if any
};

class CanvasHierarchy {
 public:
  // Enabled graphics and renderers of active objects.
  static std::vector<CanvasItem> InDrawOrder();
  // The same as handles, kept while the scene does not change: what the canvas renderer draws
  // every frame. An entry whose object was destroyed since reads as null.
  struct Entry {
    Ref<Canvas> rootCanvas;
    Ref<Graphic> graphic;
    Ref<Renderer> renderer;
    Ref<RectMask2D> mask;
  };
  static const std::vector<Entry>& Kept();
  // Renderers under a screen-space canvas draw with the UI instead of with the world.
  static bool DrawsWithUI(const Renderer& renderer);
};

}  // namespace engine
