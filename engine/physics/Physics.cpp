/*
 * Answers the sphere query by scanning the colliders found in the scene, filtering them, then
 * asking each remaining shape.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  std::vector<Collider*> out;
  for (Collider* c : FindObjectsOfType<Collider>()) {
    // The cheap filters run before the shape test; a layer outside 0..31 fails even with
    // kEverything.
    if (!c->isActiveAndEnabled() || !LayerMask(layerMask).Contains(c->gameObject()->layer())) continue;
    if (c->OverlapsSphere(center, radius)) out.push_back(c);
  }
  return out;
}

}  // namespace engine
