/*
 * Builds game objects and keeps their component lists, with the transform in slot 0 and a raw
 * pointer to it in transform_. Creation fills in the scene handle and transform before World takes
 * ownership, then hands back a plain pointer. Scene objects also go into their scene's root list
 * and have their activation refreshed, while templates skip both. Questions about activity and
 * hiding climb from object to object through the transforms' parent links.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject(std::string name) {
  AddKind(detail::kGameObjectKind);
  setName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  // The qualified call bypasses any setName override in the component. Each component gets its own
  // copy of the name, so the move has to wait until after the loop.
  for (auto& c : components_) c->Object::setName(name);
  Object::setName(std::move(name));
}

GameObject* GameObject::Create(const std::string& name) { return CreateWith(name, std::make_shared<Transform>()); }

GameObject* GameObject::CreateWith(const std::string& name, std::shared_ptr<Transform> transform, size_t components) {
  auto go = std::make_shared<GameObject>(name);
  // The extra place is for the transform: a caller announcing 3 components gets room for 4.
  go->components_.reserve(1 + components);
  GameObject* raw = go.get();
  Scene scene = SceneManager::CreationScene();
  raw->sceneHandle_ = scene.handle();
  // Both raw pointers are taken before their shared_ptr is moved from, which would leave it null.
  raw->transform_ = transform.get();
  transform->AttachTo(raw);
  raw->components_.push_back(std::move(transform));
  if (auto* roots = SceneManager::RootsOf(raw->sceneHandle_)) roots->push_back(raw);
  World::Adopt(std::move(go));
  World::RefreshActivation(raw);
  return raw;
}

GameObject* GameObject::CreateTemplate(const std::string& name) {
  return CreateWithTransform(name, std::make_shared<Transform>(), true);
}

GameObject* GameObject::CreateWithTransform(const std::string& name, std::shared_ptr<Transform> transform,
                                            bool asTemplate, size_t components, size_t children) {
  transform->children_.reserve(children);
  if (!asTemplate) return CreateWith(name, std::move(transform), components);
  auto go = std::make_shared<GameObject>(name);
  go->components_.reserve(1 + components);
  GameObject* raw = go.get();
  // This handle is what makes IsTemplate() true, and so activeInHierarchy() false whatever
  // activeSelf_ says.
  raw->sceneHandle_ = Scene::kTemplateHandle;
  raw->transform_ = transform.get();
  transform->AttachTo(raw);
  raw->components_.push_back(std::move(transform));
  World::Adopt(std::move(go));
  return raw;
}

Transform* GameObject::transform() const {
  ThrowIfDestroyed("transform");
  return transform_;
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> component) {
  ThrowIfDestroyed("AddComponent");
  Component* raw = component.get();
  if (auto* t = KindCast<Transform>(raw)) {
    // Replacing the transform (a RectTransform for UI) keeps its place first in the list.
    t->AttachTo(this);
    t->localPosition_ = transform_->localPosition_;
    t->localRotation_ = transform_->localRotation_;
    t->localScale_ = transform_->localScale_;
    t->parent_ = transform_->parent_;
    t->children_ = std::move(transform_->children_);
    // The moved children still name the old transform as parent, so each is pointed at the new
    // one.
    for (Transform* child : t->children_) child->parent_ = t;
    // Swapped in place to keep sibling order: [a, old, b] becomes [a, new, b].
    if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), transform_, t);
    // Bury and Kill need the old transform, so they run before transform_ and slot 0 are
    // overwritten.
    World::Bury(components_[0]);
    World::Kill(transform_);
    transform_ = t;
    components_[0] = std::move(component);
    return raw;
  }
  raw->AttachTo(this);
  components_.push_back(std::move(component));
  if (auto* b = KindCast<Behaviour>(raw); b && !IsTemplate()) World::RegisterBehaviour(b);
  if (!IsTemplate()) World::RefreshComponent(raw);
  return raw;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

// One inactive ancestor is enough to make the answer false.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->ParentObject())
    if (!go->activeSelf_) return false;
  return !IsTemplate();
}

void GameObject::SetActive(bool value) {
  ThrowIfDestroyed("SetActive");
  // Setting the current value again causes neither a scene change mark nor an activation refresh.
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  SceneChanges::Touch();
  World::RefreshActivation(this);
}

// Reads transform_ directly instead of through transform(), so it doesn't throw for a destroyed
// object. Null means a root, or an object not yet given a transform, and ends the upward walks.
GameObject* GameObject::ParentObject() const {
  Transform* p = transform_ ? transform_->parent_ : nullptr;
  return p ? p->owner_ : nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
  // The cheap name comparison comes first, so only objects with a matching name pay for the two
  // climbs through their parents. Among several matches, the earliest in World's list wins.
  for (GameObject* go : World::AllObjects())
    if (go->name() == name && go->activeInHierarchy() && !go->IsHiddenInHierarchy() && go->scene().isLoaded())
      return go;
  return nullptr;
}

bool GameObject::IsHiddenInHierarchy() const {
  for (const GameObject* go = this; go; go = go->ParentObject())
    if (go->hideFlags() == HideFlags::HideInHierarchy) return true;
  return false;
}

void GameObject::OnObjectDestroyed() {}

}  // namespace engine
