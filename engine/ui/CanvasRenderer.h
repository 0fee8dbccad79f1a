#pragma once
// Draws every canvas on top of the world, as an overlay of the world renderer.
#include "engine/platform/Renderer2D.h"

namespace engine {

class CanvasRenderer {
 public:
  // Brings layouts up to date, then draws all canvases in drawing order.
  static void Draw(Renderer2D& target);
  // Adds the overlay and claims the renderers under screen-space canvases; once per run.
  static void EnsureInstalled();
  // Forgets the installation (tests that reset the world renderer).
  static void Reset();
};

}  // namespace engine
