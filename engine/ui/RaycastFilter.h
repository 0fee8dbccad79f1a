#pragma once
// Implemented by a component that may refuse pointer events at some points of the graphics on
// its object and below it (a window cut out of an overlay lets touches through the hole).
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  // `eventCamera` is null for an overlay canvas, where screen points are world points.
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
