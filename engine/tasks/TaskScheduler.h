#pragma once
// Owns every suspended task: waits are parked here until due at their frame point, and whatever
// is still suspended at engine shutdown is destroyed here. Everything runs on the main thread:
// real-time delays are checked against the monotonic clock at each frame point.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/FramePoint.h"
#include "engine/tasks/TimeMode.h"

namespace engine {

class Object;

namespace detail {

struct TaskPromiseBase;

// One parked continuation. The awaiter that parked it holds it too and marks it cancelled when
// its coroutine is destroyed first, so the scheduler never resumes a dead frame.
struct WaitNode {
  enum class Kind { Parked, Frames, Delay, Poll, Realtime };
  Kind kind = Kind::Parked;
  coro::coroutine_handle<> handle;
  FramePoint point = FramePoint::Update;
  int startFrame = 0;
  int frames = 0;
  double startClock = 0;
  double seconds = 0;
  TimeMode mode = TimeMode::Scaled;
  std::function<bool()> predicate;
  std::exception_ptr error;
  bool cancelled = false;
  bool resumed = false;
};

}  // namespace detail

class TaskScheduler {
 public:
  using Node = std::shared_ptr<detail::WaitNode>;

  // Parks `node` (its kind and parameters already set) for `handle`; the start frame and clock
  // are read now, so the frame in which a wait starts never counts towards it.
  static void Schedule(const Node& node, coro::coroutine_handle<> handle);
  // Resumes a parked node at the next drain of its point.
  static void Wake(const Node& node);
  // The monotonic clock, in seconds, that real-time delays are measured on; tests install their
  // own. Null restores the steady clock.
  using RealtimeClock = double (*)();
  static void SetRealtimeClock(RealtimeClock clock);

  static void Drain(FramePoint point);
  static size_t WaitingCount();
  static size_t SuspendedTaskCount();

  // Destroys every suspended task and drops every wait; the engine calls it at shutdown.
  static void Shutdown();
  static bool ShuttingDown();
  // Registers the frame hooks and the shutdown hook once per process (main thread).
  static void EnsureInstalled();

  // Drops a hold on an object's memory. A destroyed object whose last hold this is goes back to
  // the world's corpses, so its memory is freed at the frame's sweep point like every other.
  static void ReleaseHold(std::shared_ptr<const Object>& hold);

  // Registry of unfinished task frames, kept by the task promise.
  static void Track(detail::TaskPromiseBase* promise);
  static void Untrack(detail::TaskPromiseBase* promise);
};

}  // namespace engine
