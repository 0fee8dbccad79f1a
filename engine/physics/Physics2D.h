#pragma once
// The 2D point query. Results come in hierarchy order: scenes in load order, each scene's roots
// in order, each object before its children (depth-first), components in their order on the object.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  // Every enabled collider of an active object on a layer of the mask that contains the point.
  static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = LayerMask::kEverything);
  // The first of OverlapPointAll, or null.
  static Collider2D* OverlapPoint(const Vector2& point, int layerMask = LayerMask::kEverything);
};

}  // namespace engine
