#pragma once
// The frame-loop awaitables of tasks. A wait never completes in the frame it starts in, except
// Yield (the next time its point comes round) and a condition that already holds.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/SceneLoadAwaiter.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WaitAwaiter.h"

namespace engine {

class Tasks {
 public:
  // Resumes at `point` of the next frame, or of the frame `frames` from now.
  static WaitAwaiter NextFrame(FramePoint point = FramePoint::Update);
  static WaitAwaiter DelayFrames(int frames, FramePoint point = FramePoint::Update);
  // Resumes the next time `point` runs, which may be later in this frame.
  static WaitAwaiter Yield(FramePoint point = FramePoint::Update);
  // Completes in the first later frame whose accumulated delta reaches the delay.
  static WaitAwaiter Delay(float seconds, TimeMode mode = TimeMode::Scaled, FramePoint point = FramePoint::Update);
  static WaitAwaiter DelayMilliseconds(int milliseconds, TimeMode mode = TimeMode::Scaled,
                                       FramePoint point = FramePoint::Update);
  // Checks once now, then once per frame at `point`; a throwing condition fails the awaiter.
  static WaitAwaiter WaitUntil(std::function<bool()> condition, FramePoint point = FramePoint::Update);
  // Waits in real time: due at the first `point` of a later frame at which the monotonic clock
  // has passed the delay.
  static WaitAwaiter RealtimeDelay(int milliseconds, FramePoint point = FramePoint::Update);
  static SceneLoadAwaiter WhenLoaded(std::shared_ptr<AsyncOperation> operation,
                                     FramePoint point = FramePoint::Update);

  // Completes when every task has; then rethrows the first failure in list order, if any.
  static Task<void> WhenAll(std::vector<Task<void>> tasks);
  template <class T>
  static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr first;
    for (auto& t : tasks) {
      try {
        results.push_back(co_await t);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
  }
  template <class... More>
  static Task<void> WhenAll(Task<void> first, Task<void> second, More... more) {
    std::vector<Task<void>> all;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
    (all.push_back(std::move(more)), ...);
    return WhenAll(std::move(all));
  }

  // Runs `action` after `task` succeeded; a failure of either is logged, never lost.
  static void OnSuccess(Task<void> task, std::function<void()> action);
};

}  // namespace engine
