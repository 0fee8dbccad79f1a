#pragma once
// A routine: a coroutine hosted by a behaviour and stepped by the frame loop. It waits with
// co_yield: nullptr (one frame), WaitForFrames, WaitForSeconds, WaitForSecondsRealtime,
// WaitUntil, WaitForEndOfFrame, a scene load, or another Routine (run nested: its first step
// runs at once and the outer routine goes on when it ends). Nothing runs until
// Routines::Start; co_await is not available in a routine.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/WaitForEndOfFrame.h"
#include "engine/tasks/WaitForFrames.h"
#include "engine/tasks/WaitForSeconds.h"
#include "engine/tasks/WaitForSecondsRealtime.h"
#include "engine/tasks/WaitUntil.h"

namespace engine {

class AsyncOperation;

namespace detail {

struct RoutineWait {
  enum class Kind { None, Frames, Seconds, Realtime, Until, EndOfFrame, Child };
  Kind kind = Kind::None;
  int frames = 0;
  double seconds = 0;
  double startClock = 0;
  int startFrame = 0;
  std::function<bool()> condition;
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    coro::coroutine_handle<promise_type> child;   // owned: the nested routine being run
    coro::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    coro::suspend_always yield_value(std::nullptr_t);
    coro::suspend_always yield_value(const WaitForFrames& wait);
    coro::suspend_always yield_value(const WaitForSeconds& wait);
    coro::suspend_always yield_value(const WaitForSecondsRealtime& wait);
    coro::suspend_always yield_value(const WaitUntil& wait);
    coro::suspend_always yield_value(const WaitForEndOfFrame& wait);
    coro::suspend_always yield_value(const std::shared_ptr<AsyncOperation>& operation);
    coro::suspend_always yield_value(Routine&& nested);

    // Routines wait with co_yield; tasks are the coroutines that co_await.
    template <class A>
    void await_transform(A&&) = delete;

   private:
    coro::suspend_always Wait(detail::RoutineWait::Kind kind);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool IsValid() const { return static_cast<bool>(h_); }
  // Hands the frame over to whoever runs it.
  coro::coroutine_handle<promise_type> Release() { return std::exchange(h_, nullptr); }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : h_(h) {}
  coro::coroutine_handle<promise_type> h_;
};

}  // namespace engine
