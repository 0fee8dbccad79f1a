#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"

namespace engine {

Vector2 Collider2D::WorldToShape(const Vector2& worldPoint) const {
  // The 2D part of the object's affine matrix, inverted by hand: exact for any rotation about z
  // and any scale, including a mirror.
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return Vector2(INFINITY, INFINITY);
  const float px = worldPoint.x - m(0, 3), py = worldPoint.y - m(1, 3);
  return {(d * px - b * py) / det, (a * py - c * px) / det};
}

bool Collider2D::OverlapPoint(const Vector2& worldPoint) const {
  if (IsDestroyed()) return false;
  return ContainsShapePoint(WorldToShape(worldPoint) - offset_, worldPoint);
}

ENGINE_REGISTER_TYPE(Collider2D, Behaviour, ABSTRACT(), ACCESSOR(offset, setOffset))

}  // namespace engine
