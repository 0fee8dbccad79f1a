#pragma once
// The awaiter behind the frame-loop waits of Tasks: parks the awaiting coroutine in the
// scheduler and cancels the parked wait if the coroutine is destroyed before it is due.
#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class WaitAwaiter {
 public:
  // `wakeAtOnce` resumes at the next drain of the node's point instead of waiting for a condition.
  explicit WaitAwaiter(TaskScheduler::Node node, bool wakeAtOnce = false)
      : node_(std::move(node)), wakeAtOnce_(wakeAtOnce) {}
  WaitAwaiter(WaitAwaiter&& other) noexcept : node_(std::move(other.node_)), wakeAtOnce_(other.wakeAtOnce_) {}
  WaitAwaiter& operator=(WaitAwaiter&&) = delete;
  ~WaitAwaiter() {
    if (node_) node_->cancelled = true;
  }

  bool await_ready() const {
    // A condition that already holds does not cost a frame.
    return node_->kind == detail::WaitNode::Kind::Poll && node_->predicate();
  }
  void await_suspend(coro::coroutine_handle<> h) const {
    TaskScheduler::Schedule(node_, h);
    if (wakeAtOnce_) TaskScheduler::Wake(node_);
  }
  void await_resume() const {
    if (node_->error) std::rethrow_exception(node_->error);
  }

 private:
  TaskScheduler::Node node_;
  bool wakeAtOnce_;
};

}  // namespace engine
