/*
 * Runs a callback after a delay by wrapping it in a routine that yields first and calls it last.
 * The overloads with a host start that routine on the given behaviour, the others on a generated
 * dispatcher object. Waits in seconds come from a shared cache guarded by a mutex, so routines
 * with equal durations yield the same wait object.
 */
#include "framework/helpers/Timing.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/tasks/Routines.h"

namespace Solvane::Helpers {

// Hosts the routines of callers that name no host; made on first use, kept across loads and
// hidden from the listings, since no designer put it there.
class Timing::DelayDispatcher : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "CoroutineRunner(Generated)";

  static DelayDispatcher* Instance() {
    static engine::Ref<DelayDispatcher> instance;
    // Holds on the first call, and again if the dispatcher has been destroyed, so a new one is
    // then built.
    if (instance == nullptr) {
      auto* go = engine::GameObject::Create(kObjectName);
      go->setHideFlags(engine::HideFlags::HideInHierarchy);
      engine::DontDestroyOnLoad(go);
      instance = go->AddComponent<DelayDispatcher>();
    }
    return instance.get();
  }
};

ENGINE_REGISTER_NESTED_TYPE(Timing, DelayDispatcher, engine::Behaviour)

namespace {

// Durations compare exactly, except that every NaN is one key and -0 equals 0.
struct DurationHash {
  // Keys that DurationEqual treats as equal must hash alike. NaN values with different bits all
  // give 0, and -0 is turned into +0 before hashing.
  size_t operator()(float v) const {
    if (std::isnan(v)) return 0;
    return std::hash<float>()(v == 0 ? 0.0f : v);
  }
};
struct DurationEqual {
  bool operator()(float a, float b) const { return a == b || (std::isnan(a) && std::isnan(b)); }
};

struct WaitCache {
  std::mutex mutex;
  // The map holds pointers so that a wait object keeps its address when the table grows;
  // WaitForSecondsCached hands out references to them.
  std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>, DurationHash, DurationEqual> waits;
};

WaitCache& Cache() {
  static WaitCache cache;
  return cache;
}

}  // namespace

engine::RoutineHandle Timing::Delay(engine::Behaviour* host, float seconds, Action action) {
  // On this path the host is not used at all. A NaN delay fails the comparison and goes on to the
  // routine.
  if (seconds <= 0) {
    if (action) action();
    return {};
  }
  return engine::Routines::Start(host, DelayCoroutine(seconds, std::move(action)));
}

engine::RoutineHandle Timing::DelayFrames(engine::Behaviour* host, int frames, Action action) {
  if (frames <= 0) {
    if (action) action();
    return {};
  }
  return engine::Routines::Start(host, DelayFramesCoroutine(frames, std::move(action)));
}

engine::RoutineHandle Timing::Delay(float seconds, Action action) {
  return engine::Routines::Start(DelayDispatcher::Instance(), DelayCoroutine(seconds, std::move(action)));
}

engine::RoutineHandle Timing::DelayFrames(int frames, Action action) {
  return engine::Routines::Start(DelayDispatcher::Instance(), DelayFramesCoroutine(frames, std::move(action)));
}

engine::Routine Timing::DelayCoroutine(float delay, Action action) {
  co_yield WaitForSecondsCached(delay);
  if (action) action();
}

engine::Routine Timing::DelayFramesCoroutine(int frames, Action action) {
  while (frames > 0) {
    --frames;
    // Each null yield waits one frame, so frames = 2 yields twice before the callback runs.
    co_yield nullptr;
  }
  if (action) action();
}

const engine::WaitForSeconds& Timing::WaitForSecondsCached(float time) {
  WaitCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  // operator[] inserts an empty pointer for a new duration, which the next line fills while the
  // lock is still held.
  auto& slot = cache.waits[time];
  if (!slot) slot = std::make_unique<engine::WaitForSeconds>(time);
  return *slot;
}

size_t Timing::CachedWaitCount() {
  WaitCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  return cache.waits.size();
}

}  // namespace Solvane::Helpers
