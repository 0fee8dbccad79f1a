#pragma once
// Handle to an engine object. Compares equal to null once the object is destroyed (the engine's
// rule), offers the plain "was it ever set" test, and never reaches freed memory: the object's
// memory is freed only after it was marked destroyed, and the handle checks that mark first.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowMissingReference(const detail::ObjectHandle* handle, const char* typeName);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), handle_(object ? object->handle() : nullptr) {}
  Ref(const std::shared_ptr<T>& object) : Ref(object.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), handle_(other.handle_) {}

  // The object while it lives, else null.
  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const {
    if (!alive()) detail::ThrowMissingReference(handle_.get(), typeid(T).name());
    return ptr_;
  }
  T& operator*() const { return *operator->(); }

  // The liveness test, the same as `!= nullptr`.
  explicit operator bool() const { return alive(); }
  // The plain reference test: set at all, destroyed or not.
  bool IsSet() const { return handle_ != nullptr; }
  // The object even after it was destroyed, while its memory is still held (else null).
  T* Peek() const { return HoldsMemory() ? ptr_ : nullptr; }

  // Type test that also works on destroyed objects.
  template <class U>
  bool Is() const {
    if (!handle_) return false;
    if constexpr (std::is_base_of_v<U, std::remove_const_t<T>>) {
      return true;
    } else {
      if (HoldsMemory()) return dynamic_cast<const U*>(static_cast<const Object*>(ptr_)) != nullptr;
      return detail::RecordedIsA(*handle_, detail::typeProbe<U>, typeid(U));
    }
  }
  // Cast that keeps the handle (so a destroyed object stays a destroyed object of type U).
  template <class U>
  Ref<U> As() const {
    Ref<U> out;
    if (!HoldsMemory()) return out;
    if (U* u = dynamic_cast<U*>(static_cast<Object*>(const_cast<std::remove_const_t<T>*>(ptr_)))) {
      out.ptr_ = u;
      out.handle_ = handle_;
    }
    return out;
  }

  // Same object (by identity), alive or not.
  template <class U>
  bool SameAs(const Ref<U>& other) const {
    return handle_ == other.handle_;
  }
  bool SameAs(const Object* other) const {
    return other ? handle_ == other->handle() : handle_ == nullptr;
  }

  void reset() {
    ptr_ = nullptr;
    handle_.reset();
  }
  const detail::ObjectHandle* handle() const { return handle_.get(); }

  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
  // The engine's equality: two dead handles are equal (both null), else identity.
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    if (!a.alive() && !detail::IsAlive(b.handle())) return true;
    return a.handle_ == b.handle_;
  }
  friend bool operator==(const Ref& a, const Object* b) {
    if (!b || !detail::IsAlive(b->handle().get())) return !a.alive();
    return a.handle_ == b->handle();
  }

 private:
  template <class U>
  friend class Ref;
  bool alive() const { return detail::IsAlive(handle_.get()); }
  bool HoldsMemory() const { return handle_ && handle_->object; }
  T* ptr_ = nullptr;
  std::shared_ptr<detail::ObjectHandle> handle_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return r.template As<T>();
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.handle());
  }
};
