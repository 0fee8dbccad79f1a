/*
 * Casts a ray from a screen point onto a rectangle's plane, then turns the hit into a local point
 * and finally an inside test. Each query builds on the one before and passes its failure on, and
 * the output parameter is written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  // Brings the whole parent chain up to date first, since the plane is built from world rotation
  // and position. Layout rewrites local positions, hence the cast.
  const_cast<RectTransform&>(rect).UpdateLayoutFromRoot();
  Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
  Vector3 direction = Vector3::forward;
  if (camera) {
    origin = camera->ScreenToWorldPoint(origin);
    direction = camera->transform()->forward();
  }
  const Vector3 normal = rect.rotation() * Vector3::forward;
  const float along = Vector3::Dot(normal, direction);
  // A ray almost parallel to the plane would divide by nearly zero.
  if (std::fabs(along) < 1e-6f) return false;
  const float distance = Vector3::Dot(normal, rect.position() - origin) / along;
  // Without a camera the ray starts at z 0 and the rectangle may lie on either side, so a negative
  // distance still counts.
  if (camera && distance < 0.0f) return false;
  worldPoint = origin + direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = rect.InverseTransformPoint(world);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect.rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return worldPoint;
  return camera->WorldToScreenPoint(worldPoint);
}

}  // namespace engine
