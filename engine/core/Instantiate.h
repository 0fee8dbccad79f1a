#pragma once
// Copies of templates and live objects, keeping objects across loads, and finding objects.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Maps every original object of a copied hierarchy (game objects and components) to its copy.
// A flat list, sorted at the first lookup after additions: a level's copies make hundreds of
// entries, and a node each was a heap call each.
class CloneMap {
 public:
  void Reserve(size_t entries) { entries_.reserve(entries); }
  // A later addition for the same original replaces the earlier one.
  void Add(const Object* original, Object* copy) {
    entries_.push_back({original, copy, entries_.size()});
    sorted_ = false;
  }
  // The copy of `original`, else null.
  Object* Find(const Object* original) const {
    if (!sorted_) Sort();
    auto it = std::lower_bound(entries_.begin(), entries_.end(), original,
                               [](const Entry& e, const Object* key) { return std::less<const Object*>()(e.original, key); });
    return it != entries_.end() && it->original == original ? it->copy : nullptr;
  }
  size_t size() const {
    if (!sorted_) Sort();
    return entries_.size();
  }

 private:
  struct Entry {
    const Object* original;
    Object* copy;
    size_t order;
  };
  void Sort() const {
    std::less<const Object*> before;
    std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
      return before(a.original, b.original) || (a.original == b.original && a.order > b.order);
    });
    // The latest entry for each original comes first among its equals; the rest go.
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.original == b.original; }),
                   entries_.end());
    sorted_ = true;
  }
  mutable std::vector<Entry> entries_;
  mutable bool sorted_ = true;
};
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
    if (detail::IsA<T>(*c)) out.push_back(dynamic_cast<T*>(c));
    return true;
  });
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  VisitSceneComponents(includeInactive, [&](Component* c) {
    found = detail::IsA<T>(*c) ? dynamic_cast<T*>(c) : nullptr;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
