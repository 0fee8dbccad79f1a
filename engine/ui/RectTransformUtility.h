#pragma once
// Screen points and UI rectangles. Screen points are bottom-up pixels (Input::MousePosition).
// A null camera means an overlay canvas, whose world units are those screen pixels.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // Where the ray through the screen point meets the rectangle's plane; false when it runs
  // along the plane or (with a camera) the plane lies behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // The same point in the rectangle's local space (relative to its pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  // Edges included on all sides.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
