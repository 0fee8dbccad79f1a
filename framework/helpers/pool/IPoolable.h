#pragma once
// Hooks through which a pooled component learns that its pool handed it out or took it back.
namespace Solvane::Pool {

template <class T>
class ObjectPool;

template <class T>
class IPoolable {
 public:
  virtual ~IPoolable() = default;

  // Null when the object was never handed out, or its pool no longer exists.
  virtual ObjectPool<T>* Pool() const = 0;
  virtual void SetPool(ObjectPool<T>* pool) = 0;
  virtual void OnGet(ObjectPool<T>& pool) = 0;
  virtual void OnRelease() = 0;
};

}  // namespace Solvane::Pool
