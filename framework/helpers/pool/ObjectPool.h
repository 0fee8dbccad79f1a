#pragma once
// Reusable copies of one template component: created inactive under `parent`, handed out oldest
// idle first, taken back and kept for the next request.
#include <climits>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/helpers/pool/IPoolable.h"

namespace Solvane::Pool {

// Held in place: components keep a pointer-like token to their pool, so a pool is neither
// copied nor moved (hold it through a smart pointer to replace it).
template <class T>
class ObjectPool {
 public:
  engine::Ref<T> prefab;
  int initialSize = 0;
  int maxSize = 0;  // 0 or less: no cap
  engine::Ref<engine::Transform> parent;

  ObjectPool() : self_(std::make_shared<ObjectPool*>(this)) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() { *self_ = nullptr; }

  void Initialize() {
    CreateObjects(initialSize);
    lastUsedTime = engine::Time::time();
  }
  void WarmUp(int amount) {
    CreateObjects(amount);
    lastUsedTime = engine::Time::time();
  }

  // Null when the pool is exhausted; nothing is logged.
  T* Get(const engine::Vector3& position, const engine::Quaternion& rotation) {
    DropDestroyedIdle();
    if (pool.empty() && currentCount < Limit()) CreateObjects(1);
    if (pool.empty()) return nullptr;
    T* item = pool.front().get();
    pool.pop_front();
    item->transform()->setPosition(position);
    item->transform()->setRotation(rotation);
    item->gameObject()->SetActive(true);
    activeObjects.emplace_back(item);
    if (auto* poolable = dynamic_cast<IPoolable<T>*>(item)) poolable->OnGet(*this);
    lastUsedTime = engine::Time::time();
    return item;
  }
  T* Get(const engine::Vector3& position) { return Get(position, engine::Quaternion::identity); }
  // Far outside the playing area, for callers that place the copy themselves.
  T* Get() { return Get(engine::Vector3(-9999, -9999, -9999), engine::Quaternion::identity); }
  // At the parent's world pose, then moved under it; a missing parent throws.
  T* Get(const engine::Ref<engine::Transform>& under) {
    engine::Vector3 position = under->position();
    engine::Quaternion rotation = under->rotation();
    T* item = Get(position, rotation);
    if (item && !item->IsDestroyed()) item->transform()->SetParent(under.get(), true);
    return item;
  }

  // Ignores none, destroyed objects and copies that are already idle.
  void Release(const engine::Ref<T>& instance) {
    if (instance == nullptr || IsIdle(instance)) return;
    T* item = instance.get();
    std::erase_if(activeObjects, [&](const engine::Ref<T>& r) { return r.SameAs(instance); });
    item->gameObject()->SetActive(false);
    item->transform()->SetParent(parent.get(), true);
    if (auto* poolable = dynamic_cast<IPoolable<T>*>(item)) poolable->OnRelease();
    pool.emplace_back(item);
    lastUsedTime = engine::Time::time();
  }
  void ReleaseAll() {
    std::vector<engine::Ref<T>> handedOut = activeObjects;
    for (auto& item : handedOut) Release(item);
  }
  // A snapshot, in hand-out order; destroyed copies stay listed.
  std::vector<engine::Ref<T>> GetAllActive() const { return activeObjects; }

  // Adopts an object the pool did not create; it never counts against maxSize.
  void RegisterToPool(const engine::Ref<T>& instance, bool getImmediately = true) {
    if (instance == nullptr) return;
    T* item = instance.get();
    item->transform()->SetParent(parent.get(), true);
    auto* poolable = dynamic_cast<IPoolable<T>*>(item);
    if (getImmediately) {
      item->gameObject()->SetActive(true);
      if (poolable) poolable->OnGet(*this);
      activeObjects.emplace_back(item);
    } else {
      item->gameObject()->SetActive(false);
      if (poolable) poolable->OnRelease();
      pool.emplace_back(item);
    }
    lastUsedTime = engine::Time::time();
  }

  bool CanShrink(float idleTime) const {
    return static_cast<int>(pool.size()) > initialSize && engine::Time::time() - lastUsedTime > idleTime;
  }
  void Shrink(int amount) {
    for (int i = 0; i < amount && static_cast<int>(pool.size()) > initialSize; ++i) {
      engine::Ref<T> item = pool.front();
      pool.pop_front();
      if (item != nullptr) engine::Object::Destroy(item->gameObject());
      --currentCount;
    }
  }

  int IdleCount() const { return static_cast<int>(pool.size()); }
  int CurrentCount() const { return currentCount; }
  float LastUsedTime() const { return lastUsedTime; }
  // What pooled components keep of their pool: empty once the pool is gone.
  std::weak_ptr<ObjectPool*> Token() const { return self_; }

 private:
  int Limit() const { return maxSize > 0 ? maxSize : INT_MAX; }

  void CreateObjects(int amount) {
    if (amount <= 0) return;
    const T* original = &*prefab;  // throws while no template is set
    while (currentCount < Limit()) {
      T* copy = engine::Instantiate(original, parent.get());
      copy->gameObject()->SetActive(false);
      pool.emplace_back(copy);
      ++currentCount;
      if (--amount == 0) break;
    }
  }

  bool IsIdle(const engine::Ref<T>& instance) const {
    for (auto& r : pool)
      if (r.SameAs(instance)) return true;
    return false;
  }

  // An idle copy destroyed from outside (with a scene object it was moved under) cannot be
  // handed out; like a destroyed handed-out copy, its place stays counted.
  void DropDestroyedIdle() {
    std::erase_if(pool, [](const engine::Ref<T>& r) { return r == nullptr; });
  }

  float lastUsedTime = 0;
  int currentCount = 0;
  std::deque<engine::Ref<T>> pool;
  std::vector<engine::Ref<T>> activeObjects;
  std::shared_ptr<ObjectPool*> self_;
};

}  // namespace Solvane::Pool
