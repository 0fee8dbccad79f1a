#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() { AddKind(detail::kComponentKind); }
  // Throw MissingReferenceException once this component has been destroyed.
  GameObject* gameObject() const;
  Transform* transform() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Called by the engine once, right after the component is attached to its object.
  void AttachTo(GameObject* owner);

 protected:
  void OnObjectDestroyed() override;

 private:
  friend class GameObject;
  friend class World;
 protected:
  GameObject* owner_ = nullptr;
};

template <>
inline constexpr uint8_t detail::kindOf<Component> = detail::kComponentKind;

}  // namespace engine
