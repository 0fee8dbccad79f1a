/*
 * Provides static utilities, with the templates defined here and the other functions only
 * declared. Several templates put a typed face on an untyped private function: CloneSO casts what
 * CloneAsset returns, GetObjectsInArea filters the colliders from OverlapSphere, and
 * CombineObjects sends each item through AddObject, which reduces it to one kind of reference.
 * Lookups that find nothing answer with null, false or -1, and element pickers given an empty
 * collection return a default value. The holder, camera, pointer event and raycast list are
 * class-wide state shared by all callers.
 */
#pragma once
// The framework's general helpers: delayed calls on a self-made holder object, awaitable
// delays and repeats, and small utilities for objects, components, cameras and collections.
#include <any>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ScriptableObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WaitForSeconds.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
// Forward declarations are enough because this header names these types only through pointers and
// Ref.
class Camera;
class RectTransform;
}  // namespace engine

namespace Solvane::Helpers {

// Used through the class name, since its own functions and fields are static. Delay is overloaded:
// with a callback it returns the holder, without one it returns a task to await.
class Helpers {
 public:
  using Callback = std::function<void()>;

  // Hosts the routines of the static starters; created by Helpers in the active scene.
  class AsyncHolder : public engine::Behaviour {
   public:
    AsyncHolder* DelayFrames(int frames, Callback action);
    AsyncHolder* Delay(float secs, Callback action);
  };

  // ---- Timing ----

  // One shared wait per distinct value; never freed.
  static const engine::WaitForSeconds& GetWait(float time);
  static AsyncHolder* DelayFrames(int frames, Callback action);
  static AsyncHolder* Delay(float secs, Callback action);
  static AsyncHolder* WaitUntil(std::function<bool()> condition, Callback action);
  // Scaled game time, whole milliseconds (half away from zero).
  static engine::Task<void> Delay(float secs);
  // Real time on the timer thread; the action runs back on the main thread's frame loop.
  static void DelayTask(float secs, Callback action);
  // A lambda without parameters selects this overload and one taking an int selects the next,
  // because std::function converts only from callables that fit its signature. A callable that
  // fits both makes the call ambiguous.
  static void Repeat(int count, const Callback& action);
  static void Repeat(int count, const std::function<void(int)>& action);
  static engine::Task<void> RepeatAsync(int count, std::function<engine::Task<void>()> action);
  static engine::Task<void> RepeatAsync(int count, std::function<engine::Task<void>(int)> action);
  static void OnComplete(engine::Task<void> task, Callback action);

  // The current holder (null before the first start or after its scene went away).
  static engine::Ref<AsyncHolder>& asynch() { return asynch_; }

  // ---- Camera and user interface ----

  static engine::Camera* mainCamera();
  static bool IsOverUI();
  static engine::Vector2 WorldToCanvasPosition(const engine::Vector3& worldPosition,
                                               const engine::RectTransform* canvasRectTransform);

  // ---- Objects and transform hierarchies ----

  static void DeleteAllChildren(engine::Transform* t);
  static void ChangeObjectLayer(engine::Transform* tr, int layer);
  static void ResetTransform(engine::Transform* transform);
  static std::vector<engine::Transform*> GetAllChildren(const engine::Transform* parent);
  static std::vector<engine::Transform*> GetFamilyTree(const engine::Transform* startNode);
  static void Destroy(engine::Object* gameObject);

  // Climbs from startFrom itself and returns the nearest T, or null when even the root has none.
  // The root test comes first so that the loop ends there and never steps on to the root's parent.
  // startFrom must not be null.
  template <class T>
  static T* FindComponentInParentRecursive(engine::Transform* startFrom) {
    for (;;) {
      if (startFrom->root() == startFrom) return startFrom->GetComponent<T>();
      if (T* found = startFrom->GetComponent<T>()) return found;
      startFrom = startFrom->parent();
    }
  }

  template <class T>
  static T* GetOrAddComponent(engine::GameObject* gameObject) {
    if (T* existing = gameObject->GetComponent<T>()) return existing;
    return gameObject->AddComponent<T>();
  }

  // Overwrites c in either case, so after a false result it holds null and not its earlier value.
  template <class T>
  static bool TryGetComponentInChildren(const engine::Component* component, T*& c) {
    c = component->GetComponentInChildren<T>();
    return c != nullptr;
  }

  template <class T>
  static bool TryFindObjectOfType(T*& type) {
    static_assert(std::is_base_of_v<engine::Behaviour, T>, "TryFindObjectOfType looks for behaviours");
    // Assigned before the test, so a failed search clears whatever pointer the caller passed in.
    type = engine::FindObjectOfType<T>();
    return type != nullptr;
  }

  // A copy made from the registered fields; the asset itself is not touched.
  template <class T>
  static std::shared_ptr<T> CloneSO(const T* so) {
    static_assert(std::is_base_of_v<engine::ScriptableObject, T>, "CloneSO copies configuration assets");
    // CloneAsset returns the base class, so the pointer is cast back to T. The result shares
    // ownership of the copy, and so must be null if the copy is not a T. The asset is dereferenced
    // here and must not be null.
    return std::dynamic_pointer_cast<T>(CloneAsset(*so));
  }

  // Behaviours that are a T on every collider in the sphere, once per collider.
  template <class T>
  static std::vector<T*> GetObjectsInArea(const engine::Vector3& center, float radius,
                                          int layerMask = engine::LayerMask::kEverything) {
    std::vector<T*> found;
    for (engine::Collider* collider : OverlapSphere(center, radius, layerMask)) {
      for (engine::Behaviour* b : collider->gameObject()->GetComponents<engine::Behaviour>()) {
        // The cast tests the object's real type, so T may also be an interface that does not
        // derive from Behaviour. An object with two colliders in the sphere and one matching
        // behaviour puts that behaviour in the result twice.
        if (T* t = dynamic_cast<T*>(b)) found.push_back(t);
      }
    }
    return found;
  }

  // The distinct live engine objects among the items; other items are skipped.
  template <class... Sequences>
  static std::unordered_set<engine::Ref<engine::Object>> CombineObjects(const Sequences&... collections) {
    // The fold below feeds the collections one after another into this single set, so an object
    // found in two of them is kept once. The collections may differ in container and item type.
    std::unordered_set<engine::Ref<engine::Object>> set;
    (AddObjects(set, collections), ...);
    return set;
  }

  // ---- Collections and values ----

  template <class TComparable>
  static TComparable Case(TComparable value, TComparable expected, const Callback& callback) {
    static_assert(std::is_enum_v<TComparable>, "Case switches over enumeration values");
    if (value == expected) callback();
    // Returned whether or not it matched, so calls can be nested to test one value against
    // several: Case(Case(v, a, f), b, g).
    return value;
  }

  template <class T>
  static T Choose(const std::vector<T>& options) {
    if (options.empty()) {
      engine::Log::Warning("Choose called with no options.");
      return T{};
    }
    // Relies on Range leaving out its upper bound: with three options the index must be 0, 1 or 2.
    return options[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(options.size())))];
  }

  // Returns a copy of a random element, or a default T for an empty collection, without the
  // warning that Choose logs.
  template <class C>
  static auto GetRandom(const C& list) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    using T = std::remove_cvref_t<decltype(*std::begin(list))>;
    const auto count = static_cast<int>(std::distance(std::begin(list), std::end(list)));
    if (count == 0) return T{};
    const int index = engine::Random::Range(0, count);
    // Copied into a vector so that containers without an index operator work too. The cost grows
    // with the whole collection, not with the chosen index.
    std::vector<T> copy(std::begin(list), std::end(list));
    return copy[static_cast<size_t>(index)];
  }

  // Shuffles in place from the back. With four elements the first pass swaps slot 3 with one of
  // slots 0 to 3, the next pass works on slots 0 to 2, and so on until one is left. k may equal
  // the last slot, which leaves that element where it is. Lists of zero or one element skip the
  // loop.
  template <class L>
  static void Shuffle(L& list) {
    auto n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = Rng().Range(0, n);
      auto value = list[static_cast<size_t>(k)];
      list[static_cast<size_t>(k)] = list[static_cast<size_t>(n - 1)];
      list[static_cast<size_t>(n - 1)] = value;
      --n;
    }
  }

  // Ids outside the range stick to the nearest end: with three elements, -5 gives the first and 7
  // gives the last, at index 2. An empty collection gives a default value.
  template <class C>
  static auto GetClampedElement(const C& list, int id) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    const auto count = static_cast<int>(std::distance(std::begin(list), std::end(list)));
    if (count == 0) return {};
    if (id < 0) return *std::begin(list);
    if (id >= count) return *std::next(std::begin(list), count - 1);
    return *std::next(std::begin(list), id);
  }

  // The remainder keeps the sign of `id`, so a negative id that is not a multiple fails.
  template <class C>
  static auto GetLoopedElement(const C& list, int id) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    const auto count = static_cast<int>(std::distance(std::begin(list), std::end(list)));
    if (count == 0) return {};
    // With three elements, id 7 gives 1 and id -3 gives 0, while id -4 gives -1 and throws.
    const int index = id % count;
    if (index < 0) throw std::out_of_range("GetLoopedElement: index " + std::to_string(index) + " is negative");
    return *std::next(std::begin(list), index);
  }

  // Counts positions while iterating, so it also serves containers without indexing. The first of
  // several equal elements wins, and -1 means none matched.
  template <class C, class V>
  static int IndexOf(const C& collection, const V& target) {
    int position = 0;
    for (const auto& element : collection) {
      if (element == target) return position;
      ++position;
    }
    return -1;
  }

  // Writes to value even when the optional is empty; it then receives a default T, so an earlier
  // value does not survive.
  template <class T>
  static bool TryGetValue(const std::optional<T>& nullable, T& value) {
    value = nullable.value_or(T{});
    return nullable.has_value();
  }

  static float RoundToNearestMultiple(float value, float multiple);
  // Ties go to the even integer; out-of-range values saturate and not-a-number gives 0.
  static int RoundToInt(float f);
  static void ClearLog() {}

  // Forgets the cached holder and camera (tests).
  static void ResetForTests();

 private:
  static AsyncHolder* Holder();
  // Takes no template parameter, so its body can stay out of the header; CloneSO restores the
  // type.
  static std::shared_ptr<engine::ScriptableObject> CloneAsset(const engine::ScriptableObject& so);
  static std::vector<engine::Collider*> OverlapSphere(const engine::Vector3& center, float radius, int layerMask);
  static engine::RandomSource& Rng();
  static int ToMilliseconds(float secs);

  // The branch is picked at compile time from the item's declared type: a raw pointer to an engine
  // object, a reference type offering Is and As, or std::any, which goes to FromAny. For another
  // type, such as int, the function returns without touching the set.
  template <class Item>
  static void AddObject(std::unordered_set<engine::Ref<engine::Object>>& set, const Item& item) {
    engine::Ref<engine::Object> ref;
    if constexpr (std::is_pointer_v<Item> &&
                  std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<Item>>>) {
      // Ref is built from a mutable pointer, so the const of a pointer to const is cast away
      // first.
      ref = engine::Ref<engine::Object>(const_cast<engine::Object*>(static_cast<const engine::Object*>(item)));
    } else if constexpr (requires { item.template Is<engine::Object>(); }) {
      ref = item.template As<engine::Object>();
    } else if constexpr (std::is_same_v<Item, std::any>) {
      ref = FromAny(item);
    } else {
      return;
    }
    // Keeps null out of the set, whichever branch produced the reference.
    if (ref != nullptr) set.insert(ref);
  }
  template <class Sequence>
  static void AddObjects(std::unordered_set<engine::Ref<engine::Object>>& set, const Sequence& items) {
    for (const auto& item : items) AddObject(set, item);
  }
  static engine::Ref<engine::Object> FromAny(const std::any& item);

  // Inline statics give the whole program one instance, although many source files include this
  // header.
  static inline engine::Ref<AsyncHolder> asynch_;
  static inline engine::Ref<engine::Camera> cam_;
  static inline engine::PointerEventData eventDataCurrentPosition_;
  static inline std::vector<engine::RaycastResult> results_;
};

}  // namespace Solvane::Helpers
