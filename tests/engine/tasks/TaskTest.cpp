/*
 * Drives coroutine tasks by stepping the engine by hand and checks the frame, or the place within
 * a frame, in which they go on. A test starts a task, which runs at once up to its first wait,
 * then steps frames of 1/60 s and compares frame numbers or journal lines. Locals captured by
 * reference, a Resumed or the shared TaskJournal carry results out of the coroutines, so these
 * must outlive the suspended tasks. Later tests cover failures, completion sources, the real-time
 * clock, shutdown and a scene reload that destroys the awaiting component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "TasksFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"

using namespace engine;
using ::testing::ElementsAre;

namespace enginetest {
namespace {

// Records the frame each task resumed in.
struct Resumed {
  // Stays -1 until the task resumes, so even frame 0 would count as done.
  int frame = -1;
  bool done() const { return frame >= 0; }
};

// The caller owns out and must keep it alive until the delay has ended, because it is written only
// after the wait.
Task<void> AfterDelay(float seconds, TimeMode mode, Resumed* out) {
  co_await Tasks::Delay(seconds, mode);
  out->frame = Time::frameCount();
}

TEST_F(TasksTest, DelayResumesInTheFirstFrameWhoseAccumulatedTimeReachesIt) {
  struct Case {
    float seconds;
    int frames;
  };
  // 1/60 s steps: the start frame never counts; 0.5 s is frame 30, 33 ms is frame 2.
  for (Case c : {Case{0.5f, 30}, Case{1.0f / 60.0f, 1}, Case{0.033f, 2}, Case{0.0f, 1}, Case{0.2f, 12}}) {
    SCOPED_TRACE(c.seconds);
    Resumed r;
    // Frames keep counting from one case to the next, so the check below compares the difference
    // to this start and not the frame itself.
    int start = Frame();
    AfterDelay(c.seconds, TimeMode::Scaled, &r).Forget();
    // This holds for the 0 s case too, which still has to wait for frame 1.
    EXPECT_FALSE(r.done()) << "a delay never completes inside the call";
    ASSERT_GE(StepUntil([&] { return r.done(); }), 0);
    EXPECT_EQ(r.frame - start, c.frames);
  }
}

TEST_F(TasksTest, DelayStartedMidFrameDoesNotCountThatFrame) {
  // Starts its delay from inside Update, in the middle of a frame. The flag keeps later updates
  // from starting more tasks that would write to the same r.
  struct Starter : Behaviour {
    Resumed r;
    bool started = false;
    void Update() override {
      if (started) return;
      started = true;
      AfterDelay(0.1f, TimeMode::Scaled, &r).Forget();
    }
  };
  auto* s = MakeHost<Starter>();
  Engine::Step();
  int startFrame = Frame();
  StepUntil([&] { return s->r.done(); });
  // The delay starts in frame 1 and 0.1 s is six steps, so it resumes in frame 7. Counting the
  // start frame would give a difference of 5.
  EXPECT_EQ(s->r.frame - startFrame, 6);
}

TEST_F(TasksTest, UnscaledDelayIgnoresATimeScaleOfZeroWhileScaledWaits) {
  Time::setTimeScale(0);
  Resumed scaled, unscaled;
  AfterDelay(0.5f, TimeMode::Scaled, &scaled).Forget();
  AfterDelay(0.5f, TimeMode::Unscaled, &unscaled).Forget();
  EXPECT_EQ(StepUntil([&] { return unscaled.done(); }), 30);
  Engine::StepFrames(100);
  EXPECT_FALSE(scaled.done());
  Time::setTimeScale(1);
  // The 130 frames at scale zero added nothing to the scaled delay, so it still needs its full 30
  // steps once time runs again.
  EXPECT_EQ(StepUntil([&] { return scaled.done(); }), 30);
}

TEST_F(TasksTest, MillisecondDelaysAndFrameWaitsCountFrames) {
  std::vector<int> frames;
  // A lambda coroutine reads its captures through the lambda object, which therefore needs a name
  // and a life longer than the task. Calling a temporary lambda here would leave the captures
  // dangling after the first wait.
  auto flow = [&]() -> Task<void> {
    co_await Tasks::DelayMilliseconds(33);
    frames.push_back(Frame());
    co_await Tasks::NextFrame();
    frames.push_back(Frame());
    co_await Tasks::DelayFrames(3);
    frames.push_back(Frame());
  };
  flow().Forget();
  Engine::StepFrames(10);
  // 33 ms is reached by the second step (33.3 ms), the next frame is 3, and three more give 6.
  EXPECT_THAT(frames, ElementsAre(2, 3, 6));
}

TEST_F(TasksTest, WaitUntilChecksOnceNowThenOncePerFrame) {
  int checks = 0;
  int openAt = 4;
  Resumed r;
  auto flow = [&]() -> Task<void> {
    co_await Tasks::WaitUntil([&] {
      ++checks;
      return Frame() >= openAt;
    });
    r.frame = Frame();
  };
  flow().Forget();
  EXPECT_EQ(checks, 1);
  // Two frames more than needed, to show that the condition is no longer called once it has held.
  Engine::StepFrames(6);
  EXPECT_EQ(r.frame, 4);
  EXPECT_EQ(checks, 5);  // the call, then frames 1 to 4

  // A condition that already holds costs no frame.
  bool ranAtOnce = false;
  auto ready = [&]() -> Task<void> {
    co_await Tasks::WaitUntil([] { return true; });
    ranAtOnce = true;
  };
  ready().Forget();
  // No frame has been stepped since the call, so the flow went straight through its wait.
  EXPECT_TRUE(ranAtOnce);
}

TEST_F(TasksTest, FramePointsResumeBeforeUpdatesOrAtTheEndOfTheFrame) {
  MakeHost<FrameMarker>();
  auto atUpdate = [&]() -> Task<void> {
    co_await Tasks::NextFrame();
    Note("task:update:" + std::to_string(Frame()));
  };
  auto atEnd = [&]() -> Task<void> {
    co_await Tasks::NextFrame(FramePoint::EndOfFrame);
    Note("task:end:" + std::to_string(Frame()));
    co_await Tasks::Yield(FramePoint::EndOfFrame);  // already at that point: the next frame's
    Note("task:end-yield:" + std::to_string(Frame()));
  };
  // Started before atUpdate on purpose: the expected order comes from the frame points and not
  // from the order of the calls.
  atEnd().Forget();
  atUpdate().Forget();
  Engine::StepFrames(2);
  EXPECT_THAT(TaskJournal(), ElementsAre("task:update:1", "M:Update:1", "M:LateUpdate:1", "task:end:1",
                                         "M:Update:2", "M:LateUpdate:2", "task:end-yield:2"));
}

TEST_F(TasksTest, YieldFromAnUpdateResumesAtTheEndOfThatFrame) {
  struct Yielder : Behaviour {
    void Update() override {
      // Starts the task in frame 1 only; otherwise later frames would add their own lines to the
      // journal.
      if (Time::frameCount() != 1) return;
      Go().Forget();
    }
    Task<void> Go() {
      // Unlike NextFrame, Yield takes the next time the point comes round, which from an Update is
      // the end of the same frame. The plain Yield below then starts from the end of frame 1 and
      // so lands in frame 2.
      co_await Tasks::Yield(FramePoint::EndOfFrame);
      Note("end:" + std::to_string(Time::frameCount()));
      co_await Tasks::Yield();
      Note("update:" + std::to_string(Time::frameCount()));
    }
  };
  MakeHost<Yielder>();
  Engine::StepFrames(3);
  EXPECT_THAT(TaskJournal(), ElementsAre("end:1", "update:2"));
}

TEST_F(TasksTest, ContinuationsDueInTheSameFrameResumeInTheOrderTheyBecameDue) {
  // The name is taken by value because parameters are stored in the coroutine's frame; a reference
  // to the temporary string would dangle after the delay.
  auto named = [](std::string name, float seconds) -> Task<void> {
    co_await Tasks::Delay(seconds);
    Note(name);
  };
  // All three are due in frame 3; b's due point passed first, a and c tie and keep their order.
  named("a", 0.05f).Forget();
  named("b", 0.04f).Forget();
  named("c", 0.05f).Forget();
  Engine::StepFrames(2);
  EXPECT_TRUE(TaskJournal().empty());
  Engine::Step();
  EXPECT_THAT(TaskJournal(), ElementsAre("b", "a", "c"));
}

Task<int> Twice(int v) {
  co_await Tasks::NextFrame();
  co_return v * 2;
}

// Waits before it throws, so the failure arises during a later frame and reaches the awaiter
// through its co_await.
Task<int> Fails() {
  co_await Tasks::NextFrame();
  throw std::runtime_error("no board");
}

TEST_F(TasksTest, AwaitedChainsPassResultsAndFailuresToTheAwaiter) {
  std::vector<std::string> seen;
  auto outer = [&]() -> Task<int> {
    // Each inner task starts only when the one before it has ended, so they take a frame each: 6
    // in frame 1, the failure in frame 2 and 2 in frame 3, which makes 8.
    int a = co_await Twice(3);
    try {
      co_await Fails();
    } catch (const std::runtime_error& e) {
      seen.push_back(e.what());
    }
    co_return a + co_await Twice(1);
  };
  LogCapture log;
  Task<int> t = outer();
  EXPECT_FALSE(t.IsDone());
  Engine::StepFrames(3);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 8);
  EXPECT_THAT(seen, ElementsAre("no board"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a failure that was caught is not reported";
}

TEST_F(TasksTest, TasksRunEagerlyUpToTheirFirstWait) {
  std::vector<std::string> steps;
  auto flow = [&]() -> Task<void> {
    steps.push_back("before");
    co_await Tasks::NextFrame();
    steps.push_back("after");
  };
  Task<void> t = flow();
  // The call itself ran the body up to the wait, before any frame was stepped.
  EXPECT_THAT(steps, ElementsAre("before"));
  Engine::Step();
  EXPECT_THAT(steps, ElementsAre("before", "after"));
  EXPECT_TRUE(t.IsDone());
}

class Board : public Behaviour {
 public:
  // Fails in frame 6 when started before the first frame. It names no context itself, so the link
  // from the log entry to this component has to come from the task.
  Task<void> CheckLater() {
    co_await Tasks::Delay(0.1f);
    throw std::runtime_error("judgement failed");
  }
};

TEST_F(TasksTest, AFireAndForgetFailureIsLoggedWithItsContextAndTheFrameGoesOn) {
  auto* board = MakeHost<Board>("Board");
  LogCapture log;
  board->CheckLater().Forget();
  // Due in frame 12, well after the failure in frame 6, so it shows that the scheduler still
  // resumes other tasks.
  Resumed other;
  AfterDelay(0.2f, TimeMode::Scaled, &other).Forget();
  Engine::StepFrames(12);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  const LogEntry& e = log.Entries().front();
  EXPECT_THAT(e.message, ::testing::HasSubstr("judgement failed"));
  EXPECT_EQ(e.context, board);
  EXPECT_EQ(e.contextName, "Board");
  EXPECT_TRUE(other.done());
}

TEST_F(TasksTest, AFailureOfADroppedFinishedTaskIsReportedNotLost) {
  LogCapture log;
  // The unreachable co_return is what makes this lambda a coroutine. Without it the exception
  // would leave the call directly instead of being stored in the task.
  auto fail = []() -> Task<void> { throw std::runtime_error("early"); co_return; };
  { Task<void> t = fail(); }
  // Nobody awaited the task or read its result, so the report has to be made by the time its
  // object goes out of scope.
  EXPECT_TRUE(log.ContainsSubstring("early"));
}

TEST_F(TasksTest, CompletionSourcesResumeTheirAwaitersSynchronouslyOnce) {
  TaskCompletionSource<int> source;
  std::vector<int> got;
  // Each waiter gets its own copy of the source, yet is resumed through the original: copies share
  // one state.
  auto waiter = [&](TaskCompletionSource<int> s) -> Task<void> { got.push_back(co_await s); };
  waiter(source).Forget();
  waiter(source).Forget();
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(source.TrySetResult(7));
  // Both waiters ran inside TrySetResult, since this test never steps a frame.
  EXPECT_THAT(got, ElementsAre(7, 7));
  EXPECT_FALSE(source.TrySetResult(9)) << "a second result has no effect";
  waiter(source).Forget();
  // A waiter that comes after completion does not suspend, and it gets the first result, 7, and
  // not the refused 9.
  EXPECT_THAT(got, ElementsAre(7, 7, 7));

  TaskCompletionSource<void> failing;
  std::string caught;
  auto failWaiter = [&]() -> Task<void> {
    try {
      co_await failing;
    } catch (const std::exception& e) {
      caught = e.what();
    }
  };
  failWaiter().Forget();
  // The failure is thrown out of the waiter's co_await before this call returns, so caught can be
  // checked right away.
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("refused")));
  EXPECT_EQ(caught, "refused");
}

TEST_F(TasksTest, WhenAllWaitsForEveryTaskThenReportsTheFirstFailure) {
  Task<std::vector<int>> all = Tasks::WhenAll(std::vector<Task<int>>{});
  // With nothing to wait for, an empty list is done without a frame.
  ASSERT_TRUE(all.IsDone());
  EXPECT_TRUE(all.Result().empty());

  std::vector<Task<int>> list;
  list.push_back(Twice(1));
  list.push_back(Twice(5));
  Task<std::vector<int>> values = Tasks::WhenAll(std::move(list));
  Engine::Step();
  ASSERT_TRUE(values.IsDone());
  // The values stand in the order of the list passed in.
  EXPECT_THAT(values.Result(), ElementsAre(2, 10));

  Resumed slow;
  auto failNow = []() -> Task<void> {
    co_await Tasks::NextFrame();
    throw std::runtime_error("first");
  };
  Task<void> mixed = Tasks::WhenAll(failNow(), AfterDelay(0.1f, TimeMode::Scaled, &slow));
  // The failure comes in the first of these frames, while the 0.1 s delay needs six, so after five
  // the combined task is still open.
  Engine::StepFrames(5);
  EXPECT_FALSE(mixed.IsDone()) << "the failure waits for the other task";
  Engine::Step();
  ASSERT_TRUE(mixed.IsDone());
  EXPECT_TRUE(slow.done());
  EXPECT_THROW(mixed.Result(), std::runtime_error);
}

TEST_F(TasksTest, OnSuccessRunsTheActionOnlyAfterSuccess) {
  LogCapture log;
  int calls = 0;
  Resumed r;
  Tasks::OnSuccess(AfterDelay(0.05f, TimeMode::Scaled, &r), [&] { ++calls; });
  auto fails = []() -> Task<void> { co_await Fails(); };
  // Adds 100 so that a wrong call would show up as 101 and not be mistaken for a second success.
  Tasks::OnSuccess(fails(), [&] { calls += 100; });
  Engine::StepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.ContainsSubstring("no board")) << "the failed task is logged";
}

// A monotonic clock that the test moves by hand.
double fakeClock = 0;
// Passed to the scheduler as a plain function pointer, which can carry no state, so the time it
// returns lives in a global.
double FakeClock() { return fakeClock; }

TEST_F(TasksTest, RealtimeDelayResumesAtTheFirstFramePointAfterTheMonotonicClockPassedIt) {
  struct Case {
    const char* name;
    int milliseconds;
    double clockPerFrame;  // seconds the clock moves before each frame
    double frameStep;      // the frame's own delta, which real time ignores
    FramePoint point;
    int frame;
  };
  const std::vector<Case> cases = {
      {"50 ms at 20 ms a frame", 50, 0.020, 1.0 / 60, FramePoint::Update, 3},
      {"due exactly on a frame", 40, 0.020, 1.0 / 60, FramePoint::Update, 2},
      {"zero waits for the next frame", 0, 0.020, 1.0 / 60, FramePoint::Update, 1},
      {"at the end of the frame", 50, 0.020, 1.0 / 60, FramePoint::EndOfFrame, 3},
      {"long frame steps do not count", 5, 0.001, 0.3, FramePoint::Update, 5},
      {"a stalled clock never resumes", 5, 0.0, 1.0 / 60, FramePoint::Update, -1},
  };
  // Installed once for all cases, so it has to survive the engine reset in the loop.
  TaskScheduler::SetRealtimeClock(&FakeClock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the frame count back to zero, because c.frame is compared with the absolute frame
    // number.
    Engine::ResetForTests();
    fakeClock = 1000;
    int resumedAt = -1;
    bool inFrame = false;
    auto flow = [&]() -> Task<void> {
      co_await Tasks::RealtimeDelay(c.milliseconds, c.point);
      resumedAt = Time::frameCount();
      inFrame = Engine::InFrame();
    };
    flow().Forget();
    for (int i = 0; i < 10; ++i) {
      // The clock moves before the step, so frame n sees n times clockPerFrame. At 20 ms a frame,
      // a 50 ms delay is not due at 40 ms in frame 2 but is at 60 ms in frame 3.
      fakeClock += c.clockPerFrame;
      Engine::Step(c.frameStep);
    }
    EXPECT_EQ(resumedAt, c.frame);
    // In the stalled case the task never resumes, so inFrame keeps its initial false.
    if (c.frame > 0) {
      EXPECT_TRUE(inFrame);
    }
  }
  // Takes the fake clock out again, or later tests would wait on a clock that no longer moves.
  TaskScheduler::SetRealtimeClock(nullptr);
}

TEST_F(TasksTest, RealtimeDelayOnTheSteadyClockWaitsAtLeastItsTime) {
  const auto start = std::chrono::steady_clock::now();
  bool resumed = false;
  auto flow = [&]() -> Task<void> {
    co_await Tasks::RealtimeDelay(5);
    resumed = true;
  };
  flow().Forget();
  Engine::Step();
  // The limit turns a delay that never ends into a failed test instead of a hang. No upper time is
  // checked, since a sleep may last longer than asked.
  for (int i = 0; i < 2000 && !resumed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Engine::Step();
  }
  ASSERT_TRUE(resumed);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

// Destructor marks show which frames were torn down at shutdown.
struct Mark {
  // Points to a counter in the test, which must outlive the coroutine frames that hold a Mark.
  int* destroyed;
  ~Mark() { ++*destroyed; }
};

class Holder : public Behaviour {
 public:
  Task<void> pending;
  Task<void> WaitForever(int* destroyed, TaskCompletionSource<void> never) {
    Mark m{destroyed};
    co_await never;
  }
};

TEST_F(TasksTest, ShutdownDestroysEverySuspendedTaskIncludingOnesHeldByTheirOwnComponent) {
  int destroyed = 0;
  TaskCompletionSource<void> never;
  auto nested = [&]() -> Task<void> {
    Mark m{&destroyed};
    // The inner lambda lives in the outer coroutine's frame, so its captures stay valid for as
    // long as the outer task is suspended.
    auto inner = [&]() -> Task<void> {
      Mark mi{&destroyed};
      co_await Tasks::Delay(100.0f);
    };
    co_await inner();
  };
  nested().Forget();
  Task<void> held = nested();
  auto* holder = MakeHost<Holder>();
  // The component holds the task that holds the component: only the scheduler can end this.
  holder->pending = holder->WaitForever(&destroyed, never);
  auto realtime = []() -> Task<void> { co_await Tasks::RealtimeDelay(60000); };
  realtime().Forget();
  Engine::StepFrames(2);
  // Two tasks for each call of nested, since an awaiting outer task counts as well, plus the
  // holder's and the real-time one.
  EXPECT_EQ(TaskScheduler::SuspendedTaskCount(), 6u);

  Engine::ResetForTests();
  // One less than the tasks, as the real-time task carries no Mark: four from the nested pairs and
  // one from the holder.
  EXPECT_EQ(destroyed, 5);
  EXPECT_EQ(TaskScheduler::SuspendedTaskCount(), 0u);
  EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
  EXPECT_FALSE(held.IsValid()) << "a task object whose frame was torn down is empty";
  never.TrySetResult();  // nothing left to resume
}

// The component of a level flow: its task awaits a reload of its own scene, which destroys it.
class LevelFlow : public Behaviour {
 public:
  // After the load, this points to a destroyed component, yet IsDestroyed and name are still read
  // through it. That works only while the task keeps the object's memory.
  Task<void> Reload() {
    Note("reload requested");
    co_await SceneManager::LoadSceneAsync("Level");
    Note(std::string("resumed, destroyed=") + (IsDestroyed() ? "yes" : "no") + " frame " +
         std::to_string(Time::frameCount()));
    co_await Tasks::NextFrame();
    Note(std::string("next frame, destroyed=") + (IsDestroyed() ? "yes" : "no") + ", name " + name());
  }

 protected:
  void Awake() override { Note("flow awake"); }
};

TEST_F(TasksTest, ATaskOutlivesTheComponentThatASceneReloadDestroyed) {
  SceneManager::RegisterScene("Level", [](Scene) { GameObject::Create("Flow")->AddComponent<LevelFlow>(); });
  SceneManager::sceneLoaded().Add(EventKey(), [](Scene, LoadSceneMode) { Note("loaded"); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Level"));
  auto* flow = FindObjectOfType<LevelFlow>();
  ASSERT_NE(flow, nullptr);
  // A Ref compares equal to null once its object is destroyed, which the raw pointer cannot show.
  Ref<LevelFlow> ref(flow);
  // Drops the lines of the first load, so that "flow awake" below can only come from the new
  // component.
  TaskJournal().clear();

  flow->Reload().Forget();
  EXPECT_THAT(TaskJournal(), ElementsAre("reload requested"));
  Engine::Step();
  EXPECT_TRUE(ref == nullptr);
  Engine::StepFrames(2);  // the old component's object is swept meanwhile; the task holds its memory
  EXPECT_THAT(TaskJournal(), ElementsAre("reload requested", "flow awake", "loaded", "resumed, destroyed=yes frame 1",
                                         "next frame, destroyed=yes, name Flow"));
  // This is the instance that the reload built, as the first one is destroyed.
  EXPECT_NE(FindObjectOfType<LevelFlow>(), nullptr);
  EXPECT_EQ(TaskScheduler::SuspendedTaskCount(), 0u);
}

}  // namespace
}  // namespace enginetest
