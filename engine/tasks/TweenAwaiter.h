#pragma once
// co_await on a tween: resumes inside the frame step that completes it (or, for AwaitEnd, that
// kills it) and yields whether it completed.
#include <memory>

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Tween.h"

namespace engine {

class TweenAwaiter {
 public:
  TweenAwaiter(std::shared_ptr<Tween> tween, bool completionOnly)
      : tween_(std::move(tween)), completionOnly_(completionOnly) {}
  TweenAwaiter(TweenAwaiter&&) = default;
  TweenAwaiter& operator=(TweenAwaiter&&) = delete;
  ~TweenAwaiter() {
    if (node_) node_->cancelled = true;
  }

  bool await_ready() const {
    if (!tween_) return true;
    return completionOnly_ ? tween_->IsCompleted() : !tween_->IsActive();
  }
  void await_suspend(coro::coroutine_handle<> h) {
    node_ = std::make_shared<detail::WaitNode>();
    node_->handle = h;
    tween_->AddWaiter(node_, completionOnly_);
  }
  bool await_resume() const { return tween_ && tween_->IsCompleted(); }

 private:
  std::shared_ptr<Tween> tween_;
  bool completionOnly_;
  TaskScheduler::Node node_;
};

}  // namespace engine
