/*
 * Builds the mapping once per pass, then takes points through it: relative to the origin, turned
 * into the view, scaled to pixels, and flipped to y down at the end.
 */
#include "engine/render/ViewMapping.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

ViewMapping ViewMapping::ForCamera(const Camera& camera, int screenWidth, int screenHeight) {
  ViewMapping m;
  const Transform* t = camera.transform();
  m.origin_ = t->position();
  m.inverseRotation_ = Quaternion::Inverse(t->rotation());
  m.screenCenter_ = {static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
  // The view's height sets the scale for both axes: 720 pixels over a half height of 5 gives 72
  // pixels per unit.
  m.pixelsPerUnit_ = static_cast<float>(screenHeight) / (2.0f * camera.visibleHalfHeight());
  const Vector3 right = t->right();
  m.rollDegrees_ = Mathf::Atan2(right.y, right.x) * Mathf::Rad2Deg;
  m.screenHeight_ = static_cast<float>(screenHeight);
  return m;
}

ViewMapping ViewMapping::ScreenSpace(int screenHeight, float pixelsPerUnit) {
  ViewMapping m;
  m.pixelsPerUnit_ = pixelsPerUnit;
  m.screenHeight_ = static_cast<float>(screenHeight);
  return m;
}

Vector2 ViewMapping::ToScreen(const Vector3& world) const {
  const Vector3 local = inverseRotation_ * (world - origin_);
  const float x = screenCenter_.x + local.x * pixelsPerUnit_;
  const float yUp = screenCenter_.y + local.y * pixelsPerUnit_;
  // At that scale a point one unit above the centre has yUp 360 + 72 = 432 and lands on row 288.
  return {x, screenHeight_ - yUp};
}

}  // namespace engine

