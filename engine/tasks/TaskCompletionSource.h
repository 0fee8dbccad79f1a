#pragma once
// A one-shot signal that tasks can await: the first SetResult or SetException wins, later ones
// are ignored. Awaiters resume synchronously, in the order they started waiting, inside the
// call that completes the source.
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  struct State {
    bool done = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<TaskScheduler::Node> waiters;
  };

 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}

  bool IsCompleted() const { return state_->done; }

  template <class U = T>
    requires std::is_void_v<U>
  bool TrySetResult() {
    return Complete([&](State& s) { s.value.emplace(); });
  }
  template <class U>
    requires(!std::is_void_v<T>)
  bool TrySetResult(U&& value) {
    return Complete([&](State& s) { s.value.emplace(std::forward<U>(value)); });
  }
  bool TrySetException(std::exception_ptr error) {
    return Complete([&](State& s) { s.error = std::move(error); });
  }

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Awaiter(Awaiter&&) = default;
    Awaiter& operator=(Awaiter&&) = delete;
    ~Awaiter() {
      if (node_) node_->cancelled = true;
    }
    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(coro::coroutine_handle<> h) {
      node_ = std::make_shared<detail::WaitNode>();
      node_->handle = h;
      state_->waiters.push_back(node_);
    }
    T await_resume() const {
      if (state_->error) std::rethrow_exception(state_->error);
      if constexpr (!std::is_void_v<T>) return *state_->value;
    }

   private:
    std::shared_ptr<State> state_;
    TaskScheduler::Node node_;
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

  // The source as a task, for WhenAll and continuations.
  Task<T> AsTask() const { return Await(*this); }

 private:
  static Task<T> Await(TaskCompletionSource source) { co_return co_await source; }

  template <class F>
  bool Complete(F&& set) {
    auto state = state_;  // a waiter may drop the last copy of this source
    if (state->done) return false;
    state->done = true;
    set(*state);
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& n : waiters) {
      if (n->cancelled || n->resumed) continue;
      n->resumed = true;
      n->handle.resume();
    }
    return true;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
