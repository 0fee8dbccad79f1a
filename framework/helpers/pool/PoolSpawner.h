#pragma once
// A scene component that owns one pool, filled when the component starts.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "framework/helpers/pool/IPoolable.h"
#include "framework/helpers/pool/ObjectPool.h"

namespace Solvane::Pool {

template <class T>
class PoolSpawner : public engine::Behaviour {
 public:
  // Registers a concrete spawner with its serialized pool (and the pool's field type).
  template <class Derived>
  static engine::TypeBuilder<Derived> Register(std::string name, std::string poolTypeName) {
    static_assert(std::is_base_of_v<PoolSpawner, Derived>);
    ObjectPool<T>::Register(std::move(poolTypeName));
    return engine::Register<Derived, engine::Behaviour>(std::move(name)).Field("objectPool", &PoolSpawner::objectPool);
  }

 protected:
  PoolSpawner() = default;

  void Start() override {
    static_assert(std::is_base_of_v<IPoolable<T>, T>, "a spawner pools components that take the pool's hooks");
    objectPool.Initialize();
  }

  T* PoolGet(const engine::Vector3& position, const engine::Quaternion& rotation) {
    return objectPool.Get(position, rotation);
  }
  std::vector<engine::Ref<T>> PoolGetAllActive() const { return objectPool.GetAllActive(); }
  void PoolReleaseAll() { objectPool.ReleaseAll(); }

  ObjectPool<T>& Pool() { return objectPool; }

 private:
  ObjectPool<T> objectPool;
};

}  // namespace Solvane::Pool
