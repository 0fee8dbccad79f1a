/*
 * Builds the awaitables that tasks use to wait on the frame loop, and combines tasks into larger
 * ones. Each wait is a fresh node whose kind tells the scheduler which of its fields to test,
 * wrapped in an awaiter. The combinators are coroutines that take their arguments by value, so the
 * tasks and callbacks live in the coroutine frame across suspensions.
 */
#include "engine/tasks/Tasks.h"

#include <algorithm>

namespace engine {
namespace {

TaskScheduler::Node MakeNode(detail::WaitNode::Kind kind, FramePoint point) {
  auto n = std::make_shared<detail::WaitNode>();
  n->kind = kind;
  n->point = point;
  return n;
}

Task<void> ContinueOnSuccess(Task<void> task, std::function<void()> action) {
  // A failed task throws here, so the action is skipped and the exception leaves through this
  // coroutine.
  co_await task;
  if (action) action();
}

}  // namespace

WaitAwaiter Tasks::NextFrame(FramePoint point) { return DelayFrames(1, point); }

WaitAwaiter Tasks::DelayFrames(int frames, FramePoint point) {
  auto n = MakeNode(detail::WaitNode::Kind::Frames, point);
  // Zero and negative counts act as 1, so the wait always reaches a later frame.
  n->frames = std::max(frames, 1);
  return WaitAwaiter(std::move(n));
}

WaitAwaiter Tasks::Yield(FramePoint point) {
  // A Parked node never falls due by itself. It is resumed by being woken, which skips the
  // start-frame test and so allows resumption in the same frame.
  return WaitAwaiter(MakeNode(detail::WaitNode::Kind::Parked, point), true);
}

WaitAwaiter Tasks::Delay(float seconds, TimeMode mode, FramePoint point) {
  auto n = MakeNode(detail::WaitNode::Kind::Delay, point);
  n->seconds = seconds;
  n->mode = mode;
  return WaitAwaiter(std::move(n));
}

WaitAwaiter Tasks::DelayMilliseconds(int milliseconds, TimeMode mode, FramePoint point) {
  auto n = MakeNode(detail::WaitNode::Kind::Delay, point);
  // Dividing by a double keeps the fraction: 16 ms becomes 0.016 s, where integer division would
  // give 0.
  n->seconds = milliseconds / 1000.0;
  n->mode = mode;
  return WaitAwaiter(std::move(n));
}

WaitAwaiter Tasks::WaitUntil(std::function<bool()> condition, FramePoint point) {
  auto n = MakeNode(detail::WaitNode::Kind::Poll, point);
  n->predicate = std::move(condition);
  return WaitAwaiter(std::move(n));
}

WaitAwaiter Tasks::RealtimeDelay(int milliseconds, FramePoint point) {
  auto n = MakeNode(detail::WaitNode::Kind::Realtime, point);
  n->seconds = std::max(milliseconds, 0) / 1000.0;
  return WaitAwaiter(std::move(n));
}

SceneLoadAwaiter Tasks::WhenLoaded(std::shared_ptr<AsyncOperation> operation, FramePoint point) {
  return SceneLoadAwaiter(std::move(operation), point);
}

// Awaits the tasks one after another and catches each failure, so a failing task does not stop the
// later ones from being awaited. If the second fails with A and the third with B, A is rethrown at
// the end and B is dropped. An empty list completes without waiting.
Task<void> Tasks::WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void Tasks::OnSuccess(Task<void> task, std::function<void()> action) {
  ContinueOnSuccess(std::move(task), std::move(action)).Forget();
}

}  // namespace engine
