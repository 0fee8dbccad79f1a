#pragma once
// A scene component that owns one pool, filled when the component starts.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/helpers/pool/IPoolable.h"
#include "framework/helpers/pool/ObjectPool.h"

namespace Solvane::Pool {

template <class T>
class PoolSpawner : public engine::Behaviour {
 public:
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

  // Serialized (private to designers); protected so that a derived spawner's registration can
  // list it: PRIVATE_FIELD(objectPool), with the pool type registered as a struct.
  ObjectPool<T> objectPool;
};

}  // namespace Solvane::Pool
