#pragma once
// Base of pooled components: remembers the pool that handed it out and turns the pool's hooks
// into spawn and despawn operations.
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/helpers/pool/IPoolable.h"
#include "framework/helpers/pool/ObjectPool.h"

namespace Solvane::Pool {

template <class T>
class Pooled : public engine::Behaviour, public IPoolable<T> {
 public:
  // The pool that last handed this object out; null before that or once that pool is gone.
  ObjectPool<T>* Pool() const override {
    auto token = pool.lock();
    return token ? *token : nullptr;
  }
  void SetPool(ObjectPool<T>* value) override { pool = value ? value->Token() : std::weak_ptr<ObjectPool<T>*>(); }

  void OnGet(ObjectPool<T>& from) final {
    pool = from.Token();
    OnSpawn();
  }
  void OnRelease() final { OnDespawn(); }

  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;

 protected:
  Pooled() = default;

 private:
  // Weak, so a component never reaches a pool that was freed before it.
  std::weak_ptr<ObjectPool<T>*> pool;
};

}  // namespace Solvane::Pool
