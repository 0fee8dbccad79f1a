/*
 * Tests the circle in world space and ignores the shape point, so centre and radius are worked out
 * from the transform on each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"

namespace engine {

Vector2 CircleCollider2D::WorldCenter() const { return transform()->TransformPoint(Vector3(offset().x, offset().y, 0)); }

float CircleCollider2D::WorldRadius() const {
  const Vector3 s = transform()->lossyScale();
  // The absolute values keep a mirrored object usable: radius 0.5 under scale (-2, 1) gives 1.
  return std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::ContainsShapePoint(const Vector2&, const Vector2& worldPoint) const {
  const float r = WorldRadius();
  // Squared lengths spare a square root, and equality keeps the edge inside.
  return (worldPoint - WorldCenter()).sqrMagnitude() <= r * r;
}

ENGINE_REGISTER_TYPE(CircleCollider2D, Collider2D, ACCESSOR(radius, setRadius))

}  // namespace engine
