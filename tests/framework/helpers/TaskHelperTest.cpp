/*
 * Awaits the shared completed task twice in one coroutine and checks that the coroutine finishes
 * within the call that started it.
 */
#include "framework/helpers/TaskHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tasks/Task.h"

namespace taskhelpertest {
namespace {

using Solvane::EventBus::TaskHelper;

TEST(TaskHelperTest, AwaitingTheCompletedTaskNeverSuspends) {
  engine::Engine::ResetForTests();
  int reached = 0;
  auto flow = [&]() -> engine::Task<void> {
    co_await TaskHelper::CompletedValueTask;
    ++reached;
    co_await TaskHelper::CompletedValueTask;
    ++reached;
  };
  engine::Task<void> task = flow();
  // No engine step runs before this check, so a suspended await would leave the task unfinished.
  EXPECT_TRUE(task.IsDone()) << "finished inside the call";
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(&TaskHelper::CompletedValueTask, &TaskHelper::CompletedValueTask);
  engine::Engine::ResetForTests();
}

}  // namespace
}  // namespace taskhelpertest
