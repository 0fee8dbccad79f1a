/*
 * Records what a routine waits for when it yields. Each yield_value clears the previous wait,
 * fills in its own fields and lets Wait stamp the starting frame and clock. The coroutine suspends
 * in every case; a wait left at Kind::None makes the stepping loop resume it at once.
 */
#include "engine/tasks/Routine.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;

// Sets only the kind and the start stamps, so callers must reset the wait and fill its fields
// themselves.
coro::suspend_always Routine::promise_type::Wait(Kind kind) {
  wait.kind = kind;
  wait.startFrame = Time::frameCount();
  wait.startClock = kind == Kind::Realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  return {};
}

coro::suspend_always Routine::promise_type::yield_value(std::nullptr_t) {
  wait = {};
  wait.frames = 1;
  return Wait(Kind::Frames);
}

coro::suspend_always Routine::promise_type::yield_value(const WaitForFrames& w) {
  wait = {};
  if (w.frames() <= 0) return {};  // no frame to wait: the step goes on at once
  wait.frames = w.frames();
  return Wait(Kind::Frames);
}

coro::suspend_always Routine::promise_type::yield_value(const WaitForSeconds& w) {
  wait = {};
  wait.seconds = w.seconds();
  return Wait(Kind::Seconds);
}

coro::suspend_always Routine::promise_type::yield_value(const WaitForSecondsRealtime& w) {
  wait = {};
  wait.seconds = w.seconds();
  return Wait(Kind::Realtime);
}

coro::suspend_always Routine::promise_type::yield_value(const WaitUntil& w) {
  wait = {};
  wait.condition = w.condition();
  return Wait(Kind::Until);
}

coro::suspend_always Routine::promise_type::yield_value(const WaitForEndOfFrame&) {
  wait = {};
  return Wait(Kind::EndOfFrame);
}

coro::suspend_always Routine::promise_type::yield_value(const std::shared_ptr<AsyncOperation>& operation) {
  wait = {};
  if (!operation) return {};
  // The captured pointer keeps the operation alive until the wait is replaced.
  wait.condition = [operation] { return operation->isDone(); };
  return Wait(Kind::Until);
}

coro::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
  wait = {};
  child = nested.Release();
  if (!child) return {};
  // The parent link is how the stepping loop finds its way back when the nested routine ends.
  child.promise().parent = coro::coroutine_handle<promise_type>::from_promise(*this);
  return Wait(Kind::Child);
}

}  // namespace engine
