#pragma once
// Copies of templates and live objects, keeping objects across loads, and finding objects.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Maps every original object of a copied hierarchy (game objects and components) to its copy.
using CloneMap = std::unordered_map<const Object*, Object*>;
// Copies a hierarchy: the copies are created in the current creation scene as one root with the
// original root's local pose, their serialized fields copied and references that point inside
// the hierarchy remapped. Installed by the data layer, which knows the fields.
using CloneHook = std::function<GameObject*(const GameObject& original, CloneMap& map)>;
void SetCloneHook(CloneHook hook);

// The copy wakes inside the call (objects active in the hierarchy, in hierarchy order).
// Without a parent it is a root of the active scene at the original's world pose.
GameObject* Instantiate(const GameObject* original);
// Under a parent, keeping the original's local placement (or its world pose when asked).
GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The same for a component: the copy's matching component.
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldSpace,
                                const Vector3* position, const Quaternion* rotation);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool instantiateInWorldSpace = false)
  requires(std::is_base_of_v<Component, T>)
{
  return static_cast<T*>(InstantiateComponent(original, parent, instantiateInWorldSpace, nullptr, nullptr));
}
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr)
  requires(std::is_base_of_v<Component, T>)
{
  return static_cast<T*>(InstantiateComponent(original, parent, true, &position, &rotation));
}

// Moves a root object (or a component's root object) into the scene kept across loads.
void DontDestroyOnLoad(Object* object);

// Every component of every loaded scene, in scene order and hierarchy order.
std::vector<Component*> AllSceneComponents(bool includeInactive);
// The same without making the list: `visit` returns false to stop, and must not change the
// hierarchy it is walking.
template <class F>
void VisitSceneComponents(bool includeInactive, F&& visit) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    const std::vector<GameObject*>* roots = SceneManager::RootsOf(SceneManager::GetSceneAt(i).handle());
    if (!roots) continue;
    for (GameObject* root : *roots) {
      if (root->IsDestroyed()) continue;
      const bool more = root->VisitHierarchy(includeInactive, [&](const GameObject& go) {
        for (auto& c : go.components())
          if (!c->IsDestroyed() && !visit(c.get())) return false;
        return true;
      });
      if (!more) return;
    }
  }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  VisitSceneComponents(includeInactive, [&](Component* c) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return true;
  });
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  VisitSceneComponents(includeInactive, [&](Component* c) {
    found = dynamic_cast<T*>(c);
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
