#pragma once
// Clips what its object and everything under it draw to its rectangle (the axis-aligned screen
// box around it), and keeps pointer hits outside the rectangle from reaching them. A mask
// inside another clips to both. The viewport of a scroll view carries one.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/platform/PixelRect.h"
#include "engine/render/ViewMapping.h"

namespace engine {

class Camera;
class GameObject;

class RectMask2D : public Behaviour {
 public:
  // The nearest enabled mask on the object or above it; null when nothing clips it.
  static const RectMask2D* Around(const GameObject& object);

  // The window pixels (top-left, y down) that drawing keeps to; empty when nothing shows.
  PixelRect ScreenClip(const ViewMapping& view) const;
  // Inside this mask and every mask around it (screen points bottom-up, as the pointer's).
  bool Contains(const Vector2& screenPoint, const Camera* eventCamera) const;

 private:
  const RectMask2D* Outer() const;
};

}  // namespace engine
