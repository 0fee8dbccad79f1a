#pragma once
// One shared awaitable that has already completed: awaiting it never suspends.
#include "engine/tasks/Coroutine.h"

namespace Solvane::EventBus {

class TaskHelper {
 public:
  struct CompletedTask {
    bool await_ready() const noexcept { return true; }
    void await_suspend(engine::coro::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  static constexpr CompletedTask CompletedValueTask{};
};

}  // namespace Solvane::EventBus
