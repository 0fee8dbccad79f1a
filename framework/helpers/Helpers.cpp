/*
 * Offers delayed and repeated callbacks, pointer and canvas queries, hierarchy edits, asset
 * cloning and rounding. Delayed callbacks take one of two paths: routines started on a shared
 * AsyncHolder, which Holder() makes on demand, or tasks. The holder, the camera handle, the
 * pointer data and the ray-cast results are static state shared between callers and dropped by
 * ResetForTests. The wait cache and the random source are function-local statics that this reset
 * leaves alone.
 */
#include "framework/helpers/Helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/StaticState.h"
#include "engine/data/CopyContext.h"
#include "engine/data/Registration.h"
#include "engine/data/Serializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Solvane::Helpers {

namespace {

using Callback = Helpers::Callback;

// NaN keys are one key, ordered after every number, so the map keeps a strict weak order.
struct WaitKeyLess {
  bool operator()(float a, float b) const {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
  }
};

// Nothing erases entries, so a reference handed out by GetWait stays valid until the statics are
// destroyed.
std::map<float, std::unique_ptr<engine::WaitForSeconds>, WaitKeyLess>& WaitDictionary() {
  static std::map<float, std::unique_ptr<engine::WaitForSeconds>, WaitKeyLess> waitDictionary;
  return waitDictionary;
}

// Takes the callback by value, so the coroutine frame owns it after the caller has returned. A
// count of 2 yields twice and then calls; 0 or less calls without yielding.
engine::Routine FramesRoutine(int frames, Callback action) {
  while (frames > 0) {
    co_yield nullptr;
    --frames;
  }
  if (action) action();
}

engine::Routine SecondsRoutine(float secs, Callback action) {
  co_yield Helpers::GetWait(secs);
  if (action) action();
}

engine::Routine UntilRoutine(std::function<bool()> condition, Callback action) {
  co_yield engine::WaitUntil(std::move(condition));
  if (action) action();
}

engine::Task<void> DelayMilliseconds(int milliseconds) {
  co_await engine::Tasks::DelayMilliseconds(milliseconds);
}

engine::Task<void> RealtimeThen(int milliseconds, Callback action) {
  co_await engine::Tasks::RealtimeDelay(milliseconds);
  if (action) action();
}

// Serves OnComplete: owning both the task and the callback in this frame lets the caller forget
// the outer task.
engine::Task<void> RunAfter(engine::Task<void> task, Callback action) {
  co_await task;
  action();
}

// Depth first, each child ahead of its own descendants; the start node itself is left out.
void CollectFamily(const engine::Transform* node, std::vector<engine::Transform*>& out) {
  for (engine::Transform* child : node->children()) {
    out.push_back(child);
    CollectFamily(child, out);
  }
}

}  // namespace

// ---- Timing ----

Helpers::AsyncHolder* Helpers::AsyncHolder::DelayFrames(int frames, Callback action) {
  engine::Routines::Start(this, FramesRoutine(frames, std::move(action)));
  return this;
}

Helpers::AsyncHolder* Helpers::AsyncHolder::Delay(float secs, Callback action) {
  engine::Routines::Start(this, SecondsRoutine(secs, std::move(action)));
  return this;
}

const engine::WaitForSeconds& Helpers::GetWait(float time) {
  // The lookup inserts an empty slot for a new time, which the next line fills; later calls with
  // an equal time share that object.
  auto& slot = WaitDictionary()[time];
  if (!slot) slot = std::make_unique<engine::WaitForSeconds>(time);
  return *slot;
}

Helpers::AsyncHolder* Helpers::Holder() {
  // Runs on first use and again whenever the handle compares null, so callers should fetch the
  // holder through here and not keep it.
  if (asynch_ == nullptr) {
    auto* object = engine::GameObject::Create("Async_Holder");
    asynch_ = object->AddComponent<AsyncHolder>();
  }
  return asynch_.get();
}

Helpers::AsyncHolder* Helpers::DelayFrames(int frames, Callback action) {
  return Holder()->DelayFrames(frames, std::move(action));
}

Helpers::AsyncHolder* Helpers::Delay(float secs, Callback action) {
  return Holder()->Delay(secs, std::move(action));
}

Helpers::AsyncHolder* Helpers::WaitUntil(std::function<bool()> condition, Callback action) {
  AsyncHolder* holder = Holder();
  engine::Routines::Start(holder, UntilRoutine(std::move(condition), std::move(action)));
  return holder;
}

// Scales in double and rounds halves away from zero: 0.25 gives 250. Infinities and large values
// end at plus or minus INT_MAX, so 1e7 seconds gives 2147483647.
int Helpers::ToMilliseconds(float secs) {
  const double ms = std::round(static_cast<double>(secs) * 1000.0);
  constexpr double kMax = std::numeric_limits<int>::max();
  // Must come before the cast: clamp lets NaN through, and converting NaN to int is undefined.
  if (std::isnan(ms)) return 0;
  return static_cast<int>(std::clamp(ms, -kMax, kMax));
}

engine::Task<void> Helpers::Delay(float secs) { return DelayMilliseconds(ToMilliseconds(secs)); }

// Waits through RealtimeDelay, unlike the task overload of Delay, and returns at once with no
// handle to await or cancel.
void Helpers::DelayTask(float secs, Callback action) {
  RealtimeThen(ToMilliseconds(secs), std::move(action)).Forget();
}

// The callback can be a reference because every call ends before this returns; the async forms
// below outlive their caller and take it by value. A count of 0 or less runs nothing.
void Helpers::Repeat(int count, const Callback& action) {
  for (int i = 0; i < count; ++i) action();
}

void Helpers::Repeat(int count, const std::function<void(int)>& action) {
  for (int i = 0; i < count; ++i) action(i);
}

// Awaits each task before asking for the next, so the runs never overlap.
engine::Task<void> Helpers::RepeatAsync(int count, std::function<engine::Task<void>()> action) {
  for (int i = 0; i < count; ++i) co_await action();
}

engine::Task<void> Helpers::RepeatAsync(int count, std::function<engine::Task<void>(int)> action) {
  for (int i = 0; i < count; ++i) co_await action(i);
}

void Helpers::OnComplete(engine::Task<void> task, Callback action) {
  RunAfter(std::move(task), std::move(action)).Forget();
}

// ---- Camera and user interface ----

engine::Camera* Helpers::mainCamera() {
  // While the cached camera lives it is returned even if another has become the main one;
  // WorldToCanvasPosition asks afresh on each call.
  if (cam_ == nullptr) cam_ = engine::Camera::main();
  return cam_.get();
}

bool Helpers::IsOverUI() {
  eventDataCurrentPosition_ = engine::PointerEventData{};
  const engine::Vector3 pointer = engine::Input::MousePosition();
  eventDataCurrentPosition_.position = engine::Vector2(pointer.x, pointer.y);
  // Starts from an empty list so that hits from an earlier call cannot make the answer true.
  results_ = std::vector<engine::RaycastResult>{};
  engine::EventSystem::RaycastAll(eventDataCurrentPosition_, results_);
  return !results_.empty();
}

engine::Vector2 Helpers::WorldToCanvasPosition(const engine::Vector3& worldPosition,
                                               const engine::RectTransform* canvasRectTransform) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw std::logic_error("WorldToCanvasPosition: there is no main camera; tag one \"MainCamera\"");
  const engine::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  const engine::Vector2 size = canvasRectTransform->sizeDelta();
  // Moves the origin from the viewport's corner to the canvas centre: on a width of 800, viewport
  // x 0.75 gives 600 - 400 = 200, and 0.5 gives 0.
  return engine::Vector2(viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f);
}

// ---- Objects and transform hierarchies ----

void Helpers::DeleteAllChildren(engine::Transform* t) {
  // A copy, because destroying a child at once changes the parent's list during the loop.
  const std::vector<engine::Transform*> children = t->children();
  for (engine::Transform* child : children) Destroy(child->gameObject());
  // Outside play mode this repeats until no child is left. In play mode there is a single pass, so
  // don't count on the children being gone on return.
  if (t->childCount() > 0 && !engine::Application::isPlaying()) DeleteAllChildren(t);
}

void Helpers::Destroy(engine::Object* gameObject) {
  if (engine::Application::isPlaying())
    engine::Object::Destroy(gameObject);
  else
    engine::Object::DestroyImmediate(gameObject);
}

void Helpers::ChangeObjectLayer(engine::Transform* tr, int layer) {
  // Set directly, so the root changes whatever the lookup below returns.
  tr->gameObject()->setLayer(layer);
  for (engine::Transform* t : tr->GetComponentsInChildren<engine::Transform>()) t->gameObject()->setLayer(layer);
}

void Helpers::ResetTransform(engine::Transform* transform) {
  transform->setLocalPosition(engine::Vector3::zero);
  transform->setLocalRotation(engine::Quaternion::identity);
  transform->setLocalScale(engine::Vector3::one);
}

std::vector<engine::Transform*> Helpers::GetAllChildren(const engine::Transform* parent) {
  return parent->children();
}

std::vector<engine::Transform*> Helpers::GetFamilyTree(const engine::Transform* startNode) {
  std::vector<engine::Transform*> family;
  CollectFamily(startNode, family);
  return family;
}

// Builds a blank instance from the registered factory, then copies the fields the type info
// describes. An unregistered type, or one whose factory makes something other than an asset,
// throws std::invalid_argument.
std::shared_ptr<engine::ScriptableObject> Helpers::CloneAsset(const engine::ScriptableObject& so) {
  const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(so);
  if (!type || !type->CanCreate())
    throw std::invalid_argument("CloneSO: the type of '" + so.name() +
                                "' is not registered as a creatable type; register it with ENGINE_REGISTER_TYPE");
  auto copy = std::dynamic_pointer_cast<engine::ScriptableObject>(type->factory());
  if (!copy) throw std::invalid_argument("CloneSO: the registered type " + type->name + " is not an asset type");
  copy->setTypeInfo(type);
  engine::CloneMap nothingRemapped;
  engine::CopyContext ctx(nothingRemapped);
  engine::Serializer::CopyFields(*type, engine::Serializer::InstanceOf(so), engine::Serializer::InstanceOf(*copy),
                                 ctx);
  copy->setName(so.name());  // as the engine names the copies it instantiates
  return copy;
}

std::vector<engine::Collider*> Helpers::OverlapSphere(const engine::Vector3& center, float radius, int layerMask) {
  return engine::Physics::OverlapSphere(center, radius, layerMask);
}

// any_cast matches the exact stored type, so a pointer or Ref to a more derived class must be
// converted to one of these six before it is boxed; anything else, an empty any included, gives an
// unset handle.
engine::Ref<engine::Object> Helpers::FromAny(const std::any& item) {
  if (const auto* object = std::any_cast<engine::Object*>(&item)) return *object;
  if (const auto* go = std::any_cast<engine::GameObject*>(&item)) return engine::Ref<engine::Object>(*go);
  if (const auto* c = std::any_cast<engine::Component*>(&item)) return engine::Ref<engine::Object>(*c);
  if (const auto* ref = std::any_cast<engine::Ref<engine::Object>>(&item)) return *ref;
  if (const auto* ref = std::any_cast<engine::Ref<engine::GameObject>>(&item)) return *ref;
  if (const auto* ref = std::any_cast<engine::Ref<engine::Component>>(&item)) return *ref;
  return {};
}

// ---- Collections and values ----

engine::RandomSource& Helpers::Rng() {
  static engine::RandomSource rng;
  return rng;
}

float Helpers::RoundToNearestMultiple(float value, float multiple) {
  // Exact multiples return untouched, free of any error from dividing and multiplying back.
  if (std::fmod(value, multiple) == 0.0f) return value;
  const float q = value / multiple;
  // Under the default rounding mode ties go to the even quotient: 5 by 2 gives 2.5, then 2, so 4,
  // while 7 by 2 gives 8. A multiple of 0 ends as NaN.
  const double nearest = std::nearbyint(static_cast<double>(q));
  return static_cast<float>(nearest * static_cast<double>(multiple));
}

// Ties go to even here too: 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and values beyond int stop
// at its limits, which keeps the cast defined.
int Helpers::RoundToInt(float f) {
  const double nearest = std::nearbyint(static_cast<double>(f));
  if (std::isnan(nearest)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(nearest, kMin, kMax));
}

void Helpers::ResetForTests() {
  asynch_.reset();
  cam_.reset();
  eventDataCurrentPosition_ = engine::PointerEventData{};
  results_.clear();
}

ENGINE_REGISTER_NESTED_TYPE(Helpers, AsyncHolder, engine::Behaviour)

ENGINE_STATIC_RESET(Helpers, &Helpers::ResetForTests)

}  // namespace Solvane::Helpers
