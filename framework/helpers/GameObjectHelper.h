#pragma once
// Component lookup-or-add, and the engine's null rule turned into plain missing references.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Solvane::Helpers {

class GameObjectHelper {
 public:
  // The object's component of type T, added when it has none. Throws for a dead object.
  template <class T>
  static T* GetOrAddComponent(const engine::Ref<engine::GameObject>& gameObject) {
    static_assert(std::is_base_of_v<engine::Component, T>, "only components can be added");
    if (T* existing = gameObject->GetComponent<T>()) return existing;
    return gameObject->AddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent(const engine::Ref<engine::Component>& component) {
    return GetOrAddComponent<T>(engine::Ref<engine::GameObject>(component->gameObject()));
  }

  // `obj` while it lives, else an unset handle (so plain tests see a destroyed object as none).
  template <class T>
  static engine::Ref<T> OrNull(const engine::Ref<T>& obj) {
    return obj == nullptr ? engine::Ref<T>() : obj;
  }
  template <class T>
  static T* OrNull(T* obj) {
    return obj && !obj->IsDestroyed() ? obj : nullptr;
  }

  // `obj` while it lives, else `value`; `obj` itself is left as it is.
  template <class T>
  static engine::Ref<T> NullAssignment(const engine::Ref<T>& obj, const engine::Ref<T>& value) {
    return obj == nullptr ? value : obj;
  }
};

}  // namespace Solvane::Helpers
