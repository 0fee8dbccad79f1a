#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneChanges.h"

namespace engine {

class Transform;

class GameObject final : public Object {
 public:
  // Created active, with a Transform, as a root of the active scene (or of the scene that is
  // being built by a load). Use Create<RectTransform>() for UI objects.
  static GameObject* Create(const std::string& name = "GameObject");
  template <class TTransform>
  static GameObject* Create(const std::string& name = "GameObject") {
    return CreateWith(name, std::make_shared<TTransform>());
  }
  // A template object: lives outside every scene, never wakes, is never found by searches.
  static GameObject* CreateTemplate(const std::string& name = "GameObject");
  // For loaders: the object made with a transform of the type its file gives, rather than made
  // with a Transform that the file's type then replaces, with room for the components and
  // children it is about to get.
  static GameObject* CreateWithTransform(const std::string& name, std::shared_ptr<Transform> transform,
                                         bool asTemplate, size_t components = 0, size_t children = 0);

  explicit GameObject(std::string name);
  ~GameObject() override;
  // Components share their object's name.
  void setName(std::string name) override;

  Transform* transform() const;

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>();
    T* raw = c.get();
    AddComponentInstance(std::move(c));
    return raw;
  }
  // For loaders: attach an already constructed component (fields set before it wakes).
  Component* AddComponentInstance(std::shared_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // The object's own components first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](const GameObject& go) {
      for (auto* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) {
    tag_ = std::move(tag);
    SceneChanges::Touch();  // the main camera is found by its tag
  }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  Scene scene() const { return Scene(sceneHandle_); }
  bool IsTemplate() const { return sceneHandle_ == Scene::kTemplateHandle; }
  GameObject* ParentObject() const;
  // The first active object of that name in any loaded scene (the kept objects' included),
  // hidden ones left out.
  static GameObject* Find(const std::string& name);
  // This object or one above it is hidden in the hierarchy.
  bool IsHiddenInHierarchy() const;

  // Depth-first over this object and its descendants (children in order). The visitor returns
  // false to stop. Inactive objects and their subtrees are skipped unless asked for.
  template <class F>
  bool VisitHierarchy(bool includeInactive, F&& visit) const;

 protected:
  void OnObjectDestroyed() override;

 private:
  friend class World;
  friend class Transform;
  friend class SceneManager;
  static GameObject* CreateWith(const std::string& name, std::shared_ptr<Transform> transform, size_t components = 0);
  template <class T>
  static T* CastComponent(Component* c) {
    if constexpr (detail::KindedClass<T>)
      return KindCast<T>(c);
    else
      return detail::IsA<T>(*c) ? dynamic_cast<T*>(c) : nullptr;
  }
  void RemoveComponent(Component* component);

  std::vector<std::shared_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeApplied_ = false;  // callbacks for "active in hierarchy" delivered
  int layer_ = 0;
  std::string tag_ = "Untagged";
  int sceneHandle_ = 0;
  size_t worldSlot_ = 0;  // its place in the world's list of objects
};

template <>
inline constexpr uint8_t detail::kindOf<GameObject> = detail::kGameObjectKind;

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class F>
bool GameObject::VisitHierarchy(bool includeInactive, F&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return true;
  if (!visit(*this)) return false;
  for (Transform* child : transform_->children()) {
    if (!child->gameObject()->VisitHierarchy(includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject()->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject()->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject()->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject()->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
