#pragma once
// First instance to wake wins; a later duplicate removes its own object at the end of the frame.
// Instance is never created on demand.
#include "framework/core/StaticInstance.h"

namespace Solvane {

template <class T>
class Singleton : public StaticInstance<T> {
 public:
  static engine::Ref<T> Instance() { return StaticInstance<T>::_instance(); }

 protected:
  Singleton() = default;

  void Awake() override {
    const engine::Ref<T>& slot = StaticInstance<T>::_instance();
    if (slot == nullptr)
      StaticInstance<T>::Awake();
    else if (!slot.SameAs(this))
      engine::Object::Destroy(this->gameObject());
  }
};

}  // namespace Solvane
