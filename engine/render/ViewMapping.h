#pragma once
// Where world points land on the screen for one pass of drawing: through an orthographic
// camera, or straight onto screen pixels (y up) for objects that live on a screen-space canvas.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class ViewMapping {
 public:
  static ViewMapping ForCamera(const Camera& camera, int screenWidth, int screenHeight);
  // World x, y are bottom-up screen pixels scaled by `pixelsPerUnit`.
  static ViewMapping ScreenSpace(int screenHeight, float pixelsPerUnit = 1.0f);

  // Top-left window pixels (y down), as Renderer2D draws.
  Vector2 ToScreen(const Vector3& world) const;
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Degrees the view is turned about its forward axis; sprites turn back by as much.
  float rollDegrees() const { return rollDegrees_; }

 private:
  Vector3 origin_ = Vector3::zero;
  Quaternion inverseRotation_ = Quaternion::identity;
  Vector2 screenCenter_ = Vector2::zero;  // where the origin lands, bottom-up pixels
  float pixelsPerUnit_ = 1.0f;
  float rollDegrees_ = 0.0f;
  float screenHeight_ = 0.0f;
};

}  // namespace engine
