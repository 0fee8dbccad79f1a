/*
 * Tests a sphere against a rotated, scaled box by measuring from the sphere's centre to the
 * closest point of the box along the box's own axes.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/data/Registration.h"

namespace engine {

bool BoxCollider::OverlapsSphere(const Vector3& worldCenter, float radius) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const Quaternion rotation = t->rotation();
  const Vector3 boxCenter = t->TransformPoint(center());
  const Vector3 axes[3] = {rotation * Vector3::right, rotation * Vector3::up, rotation * Vector3::forward};
  // fabs keeps the half extents positive under a mirroring (negative) scale.
  const float half[3] = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                         std::fabs(size_.z * scale.z) * 0.5f};
  // Distance from the sphere's centre to the closest point of the box, axis by axis.
  const Vector3 d = worldCenter - boxCenter;
  float outside = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float along = Vector3::Dot(d, axes[i]);
    const float beyond = std::fabs(along) - half[i];
    // Only the part past a face counts: half 1 and along 1.5 add 0.25, and a centre inside the box
    // adds nothing.
    if (beyond > 0.0f) outside += beyond * beyond;
  }
  // Compared as squares; touching counts as overlap.
  return outside <= radius * radius;
}

ENGINE_REGISTER_TYPE(BoxCollider, Collider, ACCESSOR(size, setSize))

}  // namespace engine
