#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TasksFixture.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Tasks.h"

using namespace engine;

namespace enginetest {
namespace {

// Where on the stack each link of a chain went on after its inner task had finished.
struct StackSpan {
  std::vector<uintptr_t> frames;
  uintptr_t Spread() const {
    auto [low, high] = std::minmax_element(frames.begin(), frames.end());
    return *high - *low;
  }
};

[[gnu::noinline]] void RecordFrame(StackSpan& span) {
  span.frames.push_back(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
}

Task<int> Link(int depth, TaskCompletionSource<int>& bottom, StackSpan& span) {
  int value = depth == 0 ? co_await bottom : co_await Link(depth - 1, bottom, span);
  RecordFrame(span);
  co_return value + 1;
}

TEST_F(TasksTest, AChainThatFinishesAtOnceResumesEachAwaiterWithoutNestingTheStack) {
  // Each link resumes its awaiter as it finishes; nested calls would need a frame or more per
  // link, far beyond the spread allowed here (a browser's stack is small).
  constexpr int kDepth = 2000;
  TaskCompletionSource<int> bottom;
  StackSpan span;
  Task<int> top = Link(kDepth, bottom, span);
  EXPECT_TRUE(span.frames.empty());
  bottom.TrySetResult(0);
  ASSERT_TRUE(top.IsDone());
  EXPECT_EQ(top.Result(), kDepth + 1);
  ASSERT_EQ(span.frames.size(), static_cast<size_t>(kDepth + 1));
  EXPECT_LT(span.Spread(), 16u * 1024u);
}

Task<void> Journal(std::string name, TaskCompletionSource<int>& source) {
  co_await source;
  Note(name + " resumed");
}

Task<void> Outer(std::string name, TaskCompletionSource<int>& source) {
  co_await Journal(name + ".inner", source);
  Note(name + " resumed");
}

TEST_F(TasksTest, FinishedTasksResumeTheirAwaitersBeforeTheNextAwaiterOfTheirSource) {
  // Each awaiter of the source runs its whole chain on before the source resumes the next one.
  TaskCompletionSource<int> source;
  Task<void> a = Outer("a", source);
  Task<void> b = Outer("b", source);
  source.TrySetResult(1);
  EXPECT_EQ(TaskJournal(), (std::vector<std::string>{"a.inner resumed", "a resumed", "b.inner resumed", "b resumed"}));
  EXPECT_TRUE(a.IsDone());
  EXPECT_TRUE(b.IsDone());
}

}  // namespace
}  // namespace enginetest
