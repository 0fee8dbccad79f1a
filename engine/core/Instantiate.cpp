/*
 * Copies object hierarchies and places the copies, moves root objects into the kept scene, and
 * lists scene components. Each copying call makes a fresh CloneMap and goes through Place, which
 * has the installed hook build the copy and then sets its parent and pose. The hook must be set
 * before the first copy, or Copy throws.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the hook can be set even during another file's
// static initialisation.
CloneHook& Hook() {
  static CloneHook hook;
  return hook;
}

GameObject* Copy(const GameObject* original, CloneMap& map) {
  if (!original || original->IsDestroyed())
    throw MissingReferenceException("Instantiate: the object to copy is null or destroyed; set the template first");
  if (!Hook()) throw std::logic_error("Instantiate: no clone support is installed; initialise the data layer first");
  return Hook()(*original, map);
}

GameObject* Place(const GameObject* original, CloneMap& map, Transform* parent, bool worldSpace,
                  const Vector3* position, const Quaternion* rotation) {
  // Lives until Place returns, so the batch closes only after the parent and pose are set.
  WakeBatch batch;
  GameObject* copy = Copy(original, map);
  Transform* t = copy->transform();
  // Copy has already thrown for a null or destroyed original, so it can be dereferenced here.
  Transform* source = original->transform();
  // An explicit position takes precedence over worldSpace, and rotation must then be non-null too.
  if (position) {
    t->SetParent(parent, false);
    t->setPosition(*position);
    t->setRotation(*rotation);
  } else if (parent) {
    t->SetParent(parent, false);
    // With an unrotated, unscaled parent at x = 10, a copy with local x = 1 lands at world x = 11.
    // When worldSpace is set, the original's world position and rotation replace that; scale is
    // left alone.
    if (worldSpace) {
      t->setPosition(source->position());
      t->setRotation(source->rotation());
    }
  } else {
    // The hook gives the copy the original's local pose, which would be wrong for a root if the
    // original has a parent, so the world pose is written over it.
    t->setPosition(source->position());
    t->setRotation(source->rotation());
  }
  return copy;
}

}  // namespace

void SetCloneHook(CloneHook hook) { Hook() = std::move(hook); }

GameObject* Instantiate(const GameObject* original) {
  CloneMap map;
  return Place(original, map, nullptr, false, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
  CloneMap map;
  return Place(original, map, parent, instantiateInWorldSpace, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  CloneMap map;
  return Place(original, map, parent, true, &position, &rotation);
}

Component* InstantiateComponent(const Component* original, Transform* parent, bool worldSpace,
                                const Vector3* position, const Quaternion* rotation) {
  if (!original || original->IsDestroyed())
    throw MissingReferenceException("Instantiate: the component to copy is null or destroyed; set the template first");
  CloneMap map;
  Place(original->gameObject(), map, parent, worldSpace, position, rotation);
  // The whole game object was copied; the map picks out the counterpart of this component, or null
  // if the hook recorded none.
  return static_cast<Component*>(map.Find(original));
}

void DontDestroyOnLoad(Object* object) {
  GameObject* go = KindCast<GameObject>(object);
  if (auto* c = KindCast<Component>(object)) go = c->gameObject();
  // Also covers a null argument and objects that are neither game objects nor components, since
  // both casts then yield null.
  if (!go || go->IsDestroyed()) return;
  if (go->ParentObject()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '" + go->name() + "' has a parent", go);
    return;
  }
  if (go->IsTemplate()) return;
  Scene keep = SceneManager::DontDestroyOnLoadScene();
  if (go->scene() == keep) return;
  World::Detach(go->transform());
  World::MoveToScene(go, keep.handle());
}

std::vector<Component*> AllSceneComponents(bool includeInactive) {
  // The list is finished before the caller sees it, so the caller's own loop is not walking the
  // hierarchy.
  std::vector<Component*> out;
  VisitSceneComponents(includeInactive, [&](Component* c) {
    out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace engine
