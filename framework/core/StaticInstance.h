#pragma once
// One globally reachable instance slot per concrete component type T (T derives from
// StaticInstance<T>). The latest instance to wake owns the slot.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Solvane {

template <class T>
class StaticInstance : public engine::Behaviour {
 protected:
  StaticInstance() = default;

  // A destroyed occupant stays in the slot until the next wake; test it with the engine rule.
  static const engine::Ref<T>& _instance() { return slot_; }

  void Awake() override { slot_ = engine::Ref<T>(dynamic_cast<T*>(this)); }

  // Every instance gives up the slot and its object, whether it held the slot or not.
  void OnApplicationQuit() override {
    slot_.reset();
    engine::Object::Destroy(gameObject());
  }

 private:
  static inline engine::Ref<T> slot_;
};

}  // namespace Solvane
