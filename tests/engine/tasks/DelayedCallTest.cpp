/*
 * Checks when a call scheduled by method name runs, and what cancels it. The invoker hook turns
 * the name into a real call, which notes the frame number in the task journal. Frames last 1/60 s,
 * so a delay in seconds becomes an exact frame number in the expected entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TasksFixture.h"
#include "engine/log/Log.h"
#include "engine/tasks/DelayedCalls.h"

using namespace engine;
using ::testing::ElementsAre;

namespace enginetest {
namespace {

class Slot : public Behaviour {
 public:
  void HideIncorrectFeedback() { Note("hide:" + std::to_string(Time::frameCount())); }
};

// Stands in for the type registry's lookup.
bool InvokeByName(Behaviour& target, const std::string& method) {
  // The cast gives null for any other behaviour type, and returning false tells DelayedCalls that
  // the method was not found.
  auto* slot = dynamic_cast<Slot*>(&target);
  if (!slot || method != "HideIncorrectFeedback") return false;
  slot->HideIncorrectFeedback();
  return true;
}

class DelayedCallTest : public TasksTest {
 protected:
  void SetUp() override {
    TasksTest::SetUp();
    DelayedCalls::SetMethodInvoker(InvokeByName);
    slot = MakeHost<Slot>("Slot");
  }
  void TearDown() override {
    // The hook is static, so it is cleared here to keep it from leaking into later tests.
    DelayedCalls::SetMethodInvoker(nullptr);
    TasksTest::TearDown();
  }
  Slot* slot = nullptr;
};

TEST_F(DelayedCallTest, ACallRunsInTheFrameItsDelayIsReachedAndOnlyOnce) {
  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0.5f);
  EXPECT_TRUE(DelayedCalls::IsInvoking(slot, "HideIncorrectFeedback"));
  Engine::StepFrames(29);
  EXPECT_TRUE(TaskJournal().empty());
  // 0.5 s is 30 frames. Running on to frame 34 would expose a call that repeats or comes late.
  Engine::StepFrames(5);
  EXPECT_THAT(TaskJournal(), ElementsAre("hide:30"));
  EXPECT_FALSE(DelayedCalls::IsInvoking(slot));
}

TEST_F(DelayedCallTest, CancellingByNameAndSchedulingAgainRestartsTheFullDelay) {
  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0.5f);
  Engine::StepFrames(20);
  // Cancelling at frame 20 drops the call due at frame 30; the new one counts from there, 20 + 30
  // = 50. A leftover of the first would add "hide:30" to the journal.
  DelayedCalls::CancelInvoke(slot, "HideIncorrectFeedback");
  EXPECT_FALSE(DelayedCalls::IsInvoking(slot, "HideIncorrectFeedback"));
  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0.5f);
  Engine::StepFrames(40);
  EXPECT_THAT(TaskJournal(), ElementsAre("hide:50"));

  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0.1f);
  // "Other" is a name the invoker does not know. That does no harm, as names are resolved only
  // when a call comes due and this one is cancelled first.
  DelayedCalls::Invoke(slot, "Other", 0.1f);
  DelayedCalls::CancelInvoke(slot);
  EXPECT_FALSE(DelayedCalls::IsInvoking(slot));
}

TEST_F(DelayedCallTest, ACallDiesWithItsHostButNotWithItsDeactivation) {
  auto* other = MakeHost<Slot>("Other");
  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0.1f);
  DelayedCalls::Invoke(other, "HideIncorrectFeedback", 0.1f);
  other->gameObject()->SetActive(false);
  Object::Destroy(slot->gameObject());
  // Destroy takes effect at the end of the frame, so one step has to pass before the call is gone.
  // The other host's 0.1 s still ends at frame 6.
  Engine::Step();
  EXPECT_FALSE(DelayedCalls::IsInvoking(slot));
  Engine::StepFrames(10);
  EXPECT_THAT(TaskJournal(), ElementsAre("hide:6")) << "only the deactivated host's call ran";
}

TEST_F(DelayedCallTest, ThePendingCountLeavesOutCallsRunOrCancelled) {
  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0.05f);
  DelayedCalls::Invoke(slot, "Other", 1.0f);
  EXPECT_EQ(DelayedCalls::PendingCount(), 2u);
  DelayedCalls::CancelInvoke(slot, "Other");
  EXPECT_EQ(DelayedCalls::PendingCount(), 1u);
  // The remaining call is due after 0.05 s, which is 3 frames, so ten are ample.
  Engine::StepFrames(10);
  EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
}

TEST_F(DelayedCallTest, AnUnknownMethodIsAnErrorNamingTypeAndMethod) {
  LogCapture log;
  DelayedCalls::Invoke(slot, "HideFeedback", 0);
  Engine::Step();
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("Slot"));
  EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("'HideFeedback'"));
  // The entry carries the host as its context, so the message can be traced to the object as well
  // as to the type.
  EXPECT_EQ(log.Entries()[0].context, slot);

  // With no hook at all the call cannot be resolved, which must be reported differently from an
  // unknown name.
  DelayedCalls::SetMethodInvoker(nullptr);
  DelayedCalls::Invoke(slot, "HideIncorrectFeedback", 0);
  Engine::Step();
  EXPECT_TRUE(log.ContainsSubstring("SetMethodInvoker")) << "the message names the missing hook";
}

}  // namespace
}  // namespace enginetest
