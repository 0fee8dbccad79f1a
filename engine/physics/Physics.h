#pragma once
// The 3D sphere query, in the same hierarchy order as Physics2D.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;

class Physics {
 public:
  // Every enabled collider of an active object on a layer of the mask that touches the sphere.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int layerMask = LayerMask::kEverything);
};

}  // namespace engine
