#pragma once
// Base of everything with identity: game objects, components, configuration assets.
// Memory is owned through shared_ptr by the engine; destruction marks the object dead at once
// and frees memory later, at the frame's sweep point, so raw `this` stays valid for the rest
// of the frame. Ref<T> handles observe the shared ObjectHandle and compare equal to null once
// the object is destroyed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
struct TypeInfo;

namespace detail {
// Shared between an object and every handle to it; outlives the object's memory.
struct ObjectHandle {
  Object* object = nullptr;    // nulled when the memory is freed
  bool destroyed = false;      // set the moment the object is destroyed
  bool destroying = false;     // its destroy callbacks are running; further destroys are ignored
  const TypeInfo* type = nullptr;  // registry entry of the dynamic type, if registered
  const std::vector<bool>* kinds = nullptr;  // its type's answers to every probe, set when first asked
  uint64_t id = 0;
};

// The one liveness test: destroyed objects, and objects whose memory went away without being
// destroyed, are dead.
inline bool IsAlive(const ObjectHandle* handle) { return handle && !handle->destroyed && handle->object; }

// Type tests have to answer for objects whose memory is gone, of any type. Every type that is
// ever tested gets a probe at start-up, and a dying object points its handle at its dynamic
// type's answers to all of them, worked out once per type.
using TypeProbe = bool (*)(const Object* object);
size_t AddTypeProbe(TypeProbe probe);
template <class U>
inline const size_t typeProbe = AddTypeProbe(
    [](const Object* object) { return dynamic_cast<const U*>(object) != nullptr; });
// The answer recorded for probe `index`, else the type registry's.
bool RecordedIsA(const ObjectHandle& handle, size_t index, const std::type_info& target);
// A live object's dynamic type's answer to probe `probe`: a scene search asks it of every
// component, where a dynamic cast that fails walks the whole class tree.
bool TypeAnswer(const Object& object, size_t probe);
template <class U>
bool IsA(const Object& object) {
  return TypeAnswer(object, typeProbe<U>);
}

// The engine's own classes that its loops test every object for. An object records those it is
// at construction, so the loops ask a flag instead of making a dynamic cast.
enum ObjectKind : uint8_t {
  kGameObjectKind = 1,
  kComponentKind = 2,
  kBehaviourKind = 4,
  kTransformKind = 8,
  kRectTransformKind = 16,
};
// The kind of exactly that class (its subclasses are not kinds of their own).
template <class T>
inline constexpr uint8_t kindOf = 0;
template <class T>
concept KindedClass = kindOf<T> != 0;
}  // namespace detail

// Raised when a destroyed object is used for engine work (its transform, its game object).
class MissingReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keeps an object out of the listings a designer looks through. A game object hidden in the
// hierarchy, with everything under it, is left out of its scene's root objects and out of
// GameObject::Find; it still works as before, and searches by type (the engine's own systems
// among them) still find its components.
enum class HideFlags : uint8_t { None = 0, HideInHierarchy = 1 };

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void setName(std::string name) { name_ = std::move(name); }
  uint64_t GetInstanceID() const { return handle_->id; }
  bool IsDestroyed() const { return handle_->destroyed; }
  HideFlags hideFlags() const { return hideFlags_; }
  void setHideFlags(HideFlags flags) { hideFlags_ = flags; }
  // Destroyed, or its destroy callbacks are running.
  bool IsDestroying() const { return handle_->destroyed || handle_->destroying; }

  // Throws MissingReferenceException naming the object when it has been destroyed.
  void ThrowIfDestroyed(std::string_view what) const;

  const std::shared_ptr<detail::ObjectHandle>& handle() const { return handle_; }

  // Registry entry of this object's dynamic type; null for unregistered types.
  const TypeInfo* typeInfo() const { return handle_->type; }
  void setTypeInfo(const TypeInfo* type) { handle_->type = type; }

  // Destroy at the end of the frame (for a game object: with its children; for a component:
  // that component). DestroyImmediate does it now. Both ignore an object that is destroyed or
  // whose destroy callbacks are running (a callback destroying its own object, or two objects
  // destroying each other).
  static void Destroy(Object* object);
  static void DestroyImmediate(Object* object);

  // Objects whose memory is still held, destroyed ones awaiting the sweep included: what a failed
  // load or a finished level must give back.
  static int64_t LiveCount();

  bool HasKind(detail::ObjectKind kind) const { return (kinds_ & kind) != 0; }

 protected:
  void AddKind(detail::ObjectKind kind) { kinds_ = static_cast<uint8_t>(kinds_ | kind); }
  // Called once when the object is destroyed; GameObject and Component override it to run
  // their callbacks and detach from their owners.
  virtual void OnObjectDestroyed() {}

 private:
  friend class World;
  void MarkDestroyed();

  std::string name_;
  std::shared_ptr<detail::ObjectHandle> handle_;
  HideFlags hideFlags_ = HideFlags::None;
  uint8_t kinds_ = 0;
};

// dynamic_cast for the engine's own classes (GameObject, Component, Behaviour, Transform,
// RectTransform), through the recorded kind.
template <detail::KindedClass T, class U>
T* KindCast(U* object) {
  return object && object->HasKind(static_cast<detail::ObjectKind>(detail::kindOf<T>)) ? static_cast<T*>(object)
                                                                                        : nullptr;
}
template <detail::KindedClass T, class U>
const T* KindCast(const U* object) {
  return object && object->HasKind(static_cast<detail::ObjectKind>(detail::kindOf<T>))
             ? static_cast<const T*>(object)
             : nullptr;
}

// The type registry answers type tests for objects whose memory is already gone.
using TypeTestHook = bool (*)(const TypeInfo* type, const std::type_info& target);
void SetTypeTestHook(TypeTestHook hook);
// The registry's entry for a C++ type, so objects made in code get one when they are destroyed.
using TypeOfHook = const TypeInfo* (*)(const std::type_info& type);
void SetTypeOfHook(TypeOfHook hook);

// Creates engine objects so that they are owned by shared_ptr from birth.
template <class T, class... Args>
std::shared_ptr<T> MakeObject(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace engine
