/*
 * Tests sphere against sphere in world space, with centre and radius derived from the transform on
 * each call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center()); }

float SphereCollider::WorldRadius() const {
  const Vector3 s = transform()->lossyScale();
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::OverlapsSphere(const Vector3& worldCenter, float radius) const {
  // Two spheres touch when their centres are no further apart than the sum of their radii,
  // compared here as squares.
  const float reach = WorldRadius() + radius;
  return (worldCenter - WorldCenter()).sqrMagnitude() <= reach * reach;
}

ENGINE_REGISTER_TYPE(SphereCollider, Collider, ACCESSOR(radius, setRadius))

}  // namespace engine
