/*
 * Accepts a point in shape space when it is within half the size of the origin on both axes: size
 * 2 accepts -1 to 1, and a negative size counts as positive.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include "engine/data/Registration.h"

namespace engine {

bool BoxCollider2D::ContainsShapePoint(const Vector2& p, const Vector2&) const {
  return std::fabs(p.x) <= std::fabs(size_.x) * 0.5f && std::fabs(p.y) <= std::fabs(size_.y) * 0.5f;
}

ENGINE_REGISTER_TYPE(BoxCollider2D, Collider2D, ACCESSOR(size, setSize))

}  // namespace engine
