/*
 * Answers the point queries by a linear scan over the 2D colliders, keeping the order in which
 * they are found.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider2D.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
    // The enabled state has to be checked here because Collider2D::OverlapPoint ignores it.
    if (!c->isActiveAndEnabled() || !LayerMask(layerMask).Contains(c->gameObject()->layer())) continue;
    if (c->OverlapPoint(point)) out.push_back(c);
  }
  return out;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  // Gathers all hits before taking the first, so it costs as much as the full query.
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
