/*
 * Gives access to the owning object, throwing first if the component is destroyed.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"

namespace engine {

GameObject* Component::gameObject() const {
  ThrowIfDestroyed("gameObject");
  return owner_;
}

Transform* Component::transform() const {
  ThrowIfDestroyed("transform");
  return owner_->transform();
}

void Component::AttachTo(GameObject* owner) {
  owner_ = owner;
  // This name is what Behaviour's failure logs print.
  setName(owner->name());
  SceneChanges::Touch();
}

void Component::OnObjectDestroyed() {}

}  // namespace engine
