#pragma once
// Awaiting an asynchronous scene load: the awaiter resumes at its frame point after the load
// completed (new scene woken and enabled, loaded notification raised), never inside the call.
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/FramePoint.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class SceneLoadAwaiter {
 public:
  SceneLoadAwaiter(std::shared_ptr<AsyncOperation> operation, FramePoint point)
      : operation_(std::move(operation)), point_(point) {}
  SceneLoadAwaiter(SceneLoadAwaiter&&) = default;
  SceneLoadAwaiter& operator=(SceneLoadAwaiter&&) = delete;
  ~SceneLoadAwaiter() {
    if (node_) node_->cancelled = true;
  }

  bool await_ready() const { return !operation_ || operation_->isDone(); }
  void await_suspend(coro::coroutine_handle<> h) {
    node_ = std::make_shared<detail::WaitNode>();
    node_->point = point_;
    TaskScheduler::Schedule(node_, h);
    std::weak_ptr<detail::WaitNode> weak = node_;
    operation_->OnCompleted([weak] {
      if (auto n = weak.lock()) TaskScheduler::Wake(n);
    });
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<AsyncOperation> operation_;
  FramePoint point_;
  TaskScheduler::Node node_;
};

// Lets a task write `co_await SceneManager::LoadSceneAsync(...)`.
inline SceneLoadAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
  return SceneLoadAwaiter(std::move(operation), FramePoint::Update);
}

}  // namespace engine
