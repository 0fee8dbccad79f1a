#pragma once
// Task<T>: a coroutine on the frame loop. It runs eagerly up to its first wait; its awaiter
// resumes when it finishes and receives its result or its failure. A task that nobody awaits
// (Forget(), or its Task object dropped while it runs) runs on, owned by the scheduler, and a
// failure in it is logged with its context object.
//
// A member coroutine of an engine object (or a coroutine whose first parameter is one) keeps
// that object's memory alive while suspended, not its liveness: after the object is destroyed
// the task still resumes safely and sees IsDestroyed().
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tasks/Coroutine.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

struct TaskPromiseBase {
  coro::coroutine_handle<> self;
  coro::coroutine_handle<> continuation;   // the one awaiter, if any
  coro::coroutine_handle<>* owner = nullptr;  // the Task object holding this frame
  std::exception_ptr error;
  std::shared_ptr<const Object> keepAlive;
  const Object* context = nullptr;
  uint64_t id = 0;
  bool detached = false;
  bool tracked = false;
  bool observed = false;

  TaskPromiseBase() = default;
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  ~TaskPromiseBase();

  template <class First>
  void Bind(First& first) {
    using Plain = std::remove_cv_t<First>;
    if constexpr (std::is_base_of_v<Object, Plain>) {
      BindObject(&first);
    } else if constexpr (std::is_pointer_v<Plain>) {
      if constexpr (std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Plain>>>) BindObject(first);
    }
  }
  void BindObject(const Object* object);
  void Start(coro::coroutine_handle<> handle);

  coro::suspend_never initial_suspend() noexcept { return {}; }
  // The awaiter resumes by a plain call, not by symmetric transfer (returning its handle), which
  // in WebAssembly needs tail calls that older phone browsers lack. ResumeAwaiter keeps the stack
  // flat when a whole chain of awaiting tasks finishes at once.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
      ResumeAwaiter(h, h.promise().OnFinal());
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  // Clears this frame's hold; the awaiter to resume next, or noop_coroutine.
  coro::coroutine_handle<> OnFinal() noexcept;
  // Resumes `next` now; when `finished` was itself resumed by an outer ResumeAwaiter, that
  // outer call resumes `next` instead, right after `finished` has suspended. The order is the one
  // symmetric transfer gives.
  static void ResumeAwaiter(coro::coroutine_handle<> finished, coro::coroutine_handle<> next) noexcept;
  void ReportFailure(const std::shared_ptr<const Object>& keep) const;
  // The Task object lets go of the frame: a finished frame is freed (its failure reported if
  // nobody saw it), a running one is detached and runs on.
  void ReleaseFromOwner() noexcept;
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;

  TaskPromise() = default;
  template <class First, class... Rest>
  explicit TaskPromise(First& first, Rest&...) {
    Bind(first);
  }
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  TaskPromise() = default;
  template <class First, class... Rest>
  explicit TaskPromise(First& first, Rest&...) {
    Bind(first);
  }
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  explicit Task(coro::coroutine_handle<promise_type> h) : h_(h) { Promise().owner = &h_; }
  Task(Task&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {
    if (h_) Promise().owner = &h_;
  }
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, nullptr);
      if (h_) Promise().owner = &h_;
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsValid() const { return static_cast<bool>(h_); }
  bool IsDone() const { return h_ && h_.done(); }
  bool IsFailed() const { return IsDone() && Promise().error != nullptr; }

  // The result of a finished task (moved out); rethrows its failure.
  T Result() {
    if (!IsDone()) throw std::logic_error("Task::Result: the task has not finished; co_await it instead");
    return Take(Promise());
  }

  // Lets the task run on by itself; a failure is logged instead of lost.
  void Forget() { Reset(); }

  struct Awaiter {
    coro::coroutine_handle<> h;
    bool await_ready() const {
      if (!h) throw std::logic_error("co_await on an empty task (moved from, or destroyed at shutdown)");
      return h.done();
    }
    void await_suspend(coro::coroutine_handle<> awaiting) const noexcept { PromiseOf(h).continuation = awaiting; }
    T await_resume() const { return Take(PromiseOf(h)); }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

 private:
  static promise_type& PromiseOf(coro::coroutine_handle<> h) {
    return coro::coroutine_handle<promise_type>::from_address(h.address()).promise();
  }
  promise_type& Promise() const { return PromiseOf(h_); }
  static T Take(promise_type& p) {
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }
  void Reset() {
    if (!h_) return;
    auto h = std::exchange(h_, nullptr);
    PromiseOf(h).ReleaseFromOwner();
  }

  coro::coroutine_handle<> h_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  auto h = coro::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  Start(h);
  return Task<T>(h);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  auto h = coro::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  Start(h);
  return Task<void>(h);
}

}  // namespace detail

}  // namespace engine
