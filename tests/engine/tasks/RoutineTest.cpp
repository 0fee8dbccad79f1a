/*
 * Checks how coroutines started on a host object are stepped, suspended and ended. Start runs a
 * routine up to its first co_yield at once; later steps come in the routine phase between Update
 * and LateUpdate, or at the end of the frame for that kind of wait. Routines note their progress
 * with the frame number in the shared task journal, and the tests compare it with exact frames at
 * 60 per second. Others count steps through Runner::ticks or ask Routines what is still running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "TasksFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/tasks/Routines.h"

using namespace engine;
using ::testing::ElementsAre;

namespace enginetest {
namespace {

class Runner : public Behaviour {
 public:
  int ticks = 0;

  // Never finishes by itself, so only outside events can end it. The first tick happens inside
  // Start, so after n frames a running one has counted n + 1.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_yield nullptr;
    }
  }
};

TEST_F(TasksTest, TheFirstStepRunsInsideStartAndLaterStepsInTheRoutinePhase) {
  auto* r = MakeHost<FrameMarker>();
  // The tag is taken by value because the coroutine outlives the call that made it; a reference to
  // the temporary argument would dangle after the first suspension.
  auto body = [](std::string tag) -> Routine {
    Note(tag + ":step0:" + std::to_string(Time::frameCount()));
    co_yield nullptr;
    Note(tag + ":step1:" + std::to_string(Time::frameCount()));
  };
  Routines::Start(r, body("a"));
  EXPECT_THAT(TaskJournal(), ElementsAre("a:step0:0"));
  Engine::Step();
  EXPECT_THAT(TaskJournal(), ElementsAre("a:step0:0", "M:Update:1", "a:step1:1", "M:LateUpdate:1"));
}

TEST_F(TasksTest, RoutineWaitsResumeOnTheExpectedFrame) {
  struct Case {
    const char* name;
    std::function<Routine()> make;
    int frames;
  };
  auto wait = [](auto instruction) -> std::function<Routine()> {
    // The captured instruction lives in this closure, not in the coroutine's own frame. The
    // closure therefore has to stay alive while the routine runs, which the cases vector ensures.
    return [instruction]() -> Routine {
      co_yield instruction;
      Note("resumed:" + std::to_string(Time::frameCount()));
    };
  };
  std::vector<Case> cases = {
      {"one frame", wait(nullptr), 1},
      {"three frames", wait(WaitForFrames(3)), 3},
      {"half a second", wait(WaitForSeconds(0.5f)), 30},
      {"cached 0.2 s", [] () -> Routine {
         co_yield WaitForSeconds::Cached(0.2f);
         Note("resumed:" + std::to_string(Time::frameCount()));
       }, 12},
      {"realtime 0.1 s", wait(WaitForSecondsRealtime(0.1f)), 6},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from frame 0, so the noted frame number equals the length of the
    // wait.
    Engine::ResetForTests();
    TaskJournal().clear();
    Routines::Start(MakeHost<Runner>(), c.make());
    // 40 frames are more than the longest wait, 0.5 s or 30 frames.
    Engine::StepFrames(40);
    EXPECT_THAT(TaskJournal(), ElementsAre("resumed:" + std::to_string(c.frames)));
  }
}

TEST_F(TasksTest, RealtimeRoutineWaitsIgnoreTheTimeScale) {
  // At scale 0 scaled time stands still, so the routine passes the realtime wait and then stays in
  // the scaled one for the rest of the 60 frames.
  Time::setTimeScale(0);
  auto body = []() -> Routine {
    co_yield WaitForSecondsRealtime(0.1f);
    Note("realtime");
    co_yield WaitForSeconds(0.1f);
    Note("scaled");
  };
  Routines::Start(MakeHost<Runner>(), body());
  Engine::StepFrames(60);
  EXPECT_THAT(TaskJournal(), ElementsAre("realtime"));
}

TEST_F(TasksTest, CachedWaitsAreSharedPerExactDuration) {
  const WaitForSeconds& a = WaitForSeconds::Cached(0.25f);
  EXPECT_EQ(&a, &WaitForSeconds::Cached(0.25f));
  EXPECT_NE(&a, &WaitForSeconds::Cached(0.5f));
  EXPECT_FLOAT_EQ(a.seconds(), 0.25f);
  // One instance serves routines that wait at the same time: it holds no progress.
  auto body = [&a](int id) -> Routine {
    co_yield a;
    Note("done " + std::to_string(id) + ":" + std::to_string(Time::frameCount()));
  };
  auto* host = MakeHost<Runner>();
  Routines::Start(host, body(1));
  Engine::StepFrames(5);
  // The second routine starts at frame 5 with the same wait object. 0.25 s is 15 frames, so they
  // end at 15 and 20; progress kept in the object would make them disturb each other.
  Routines::Start(host, body(2));
  Engine::StepFrames(20);
  EXPECT_THAT(TaskJournal(), ElementsAre("done 1:15", "done 2:20"));
}

TEST_F(TasksTest, WaitUntilIsPolledOncePerFrameFromTheNextFrame) {
  int polls = 0;
  bool open = false;
  auto body = [&]() -> Routine {
    co_yield WaitUntil([&] {
      ++polls;
      return open;
    });
    Note("open:" + std::to_string(Time::frameCount()));
  };
  Routines::Start(MakeHost<Runner>(), body());
  // Start reaches the wait but does not test the condition yet; the first poll comes in frame 1.
  EXPECT_EQ(polls, 0);
  Engine::StepFrames(3);
  EXPECT_EQ(polls, 3);
  open = true;
  // The poll in frame 4 succeeds and the routine ends, so frame 5 adds no poll and the count stops
  // at 4.
  Engine::StepFrames(2);
  EXPECT_EQ(polls, 4);
  EXPECT_THAT(TaskJournal(), ElementsAre("open:4"));
}

TEST_F(TasksTest, EndOfFrameWaitsResumeAfterLateUpdateOfTheSameFrame) {
  struct Starter : FrameMarker {
    void Update() override {
      FrameMarker::Update();
      // Starting from Update of frame 1 leaves the end of that same frame still ahead, so the
      // first wait resumes in frame 1.
      if (Time::frameCount() == 1) Routines::Start(this, Body());
    }
    static Routine Body() {
      co_yield WaitForEndOfFrame();
      Note("end:" + std::to_string(Time::frameCount()));
      // A second wait made at the end of a frame must last until the end of the next one, or both
      // notes would carry frame 1.
      co_yield WaitForEndOfFrame();
      Note("end:" + std::to_string(Time::frameCount()));
    }
  };
  MakeHost<Starter>();
  Engine::StepFrames(2);
  EXPECT_THAT(TaskJournal(),
              ElementsAre("M:Update:1", "M:LateUpdate:1", "end:1", "M:Update:2", "M:LateUpdate:2", "end:2"));
}

TEST_F(TasksTest, ARoutineStopsWhenItsObjectIsDeactivatedButNotWhenOnlyItsHostIsDisabled) {
  auto* disabled = MakeHost<Runner>("Disabled");
  auto* deactivated = MakeHost<Runner>("Deactivated");
  RoutineHandle a = Routines::Start(disabled, disabled->Tick());
  RoutineHandle b = Routines::Start(deactivated, deactivated->Tick());
  Engine::StepFrames(2);
  disabled->setEnabled(false);
  deactivated->gameObject()->SetActive(false);
  Engine::StepFrames(3);
  // One tick in Start, two before the switch and three after it make 6. The deactivated host stops
  // at 1 + 2 = 3.
  EXPECT_EQ(disabled->ticks, 6);
  EXPECT_TRUE(Routines::IsRunning(a));
  EXPECT_EQ(deactivated->ticks, 3);
  EXPECT_FALSE(Routines::IsRunning(b));
  deactivated->gameObject()->SetActive(true);
  Engine::StepFrames(2);
  EXPECT_EQ(deactivated->ticks, 3) << "reactivating does not bring a stopped routine back";
}

TEST_F(TasksTest, ARoutineStopsWhenItsHostIsDestroyed) {
  auto* host = MakeHost<Runner>();
  Routines::Start(host, host->Tick());
  Ref<Runner> ref(host);
  Object::Destroy(host->gameObject());  // takes effect at the end of the frame
  Engine::Step();
  EXPECT_TRUE(ref == nullptr);
  EXPECT_EQ(Routines::RunningCount(), 0u);
  // Further frames would show up a routine that is still resumed on its destroyed host.
  Engine::StepFrames(2);
}

TEST_F(TasksTest, StartingARoutineOnAnInactiveObjectIsRefusedWithTheObjectsName) {
  auto* host = MakeHost<Runner>("Popup");
  host->gameObject()->SetActive(false);
  LogCapture log;
  // Calling Tick only creates the suspended routine. Its body waits for Start to run it, so a
  // refusal leaves the tick count at 0.
  RoutineHandle h = Routines::Start(host, host->Tick());
  EXPECT_FALSE(Routines::IsRunning(h));
  EXPECT_EQ(host->ticks, 0) << "not even the first step runs";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine couldn't be started because the game object 'Popup' is inactive"));
}

TEST_F(TasksTest, NestedRoutinesRunTheirFirstStepAtOnceAndHandBackWhenDone) {
  auto child = [](std::string tag) -> Routine {
    Note(tag + ":start:" + std::to_string(Time::frameCount()));
    co_yield WaitForFrames(2);
    Note(tag + ":end:" + std::to_string(Time::frameCount()));
  };
  auto parent = [child]() -> Routine {
    Note("parent:start");
    co_yield child("c1");
    Note("parent:after c1:" + std::to_string(Time::frameCount()));
    co_yield child("c2");
    Note("parent:done:" + std::to_string(Time::frameCount()));
  };
  Routines::Start(MakeHost<Runner>(), parent());
  EXPECT_THAT(TaskJournal(), ElementsAre("parent:start", "c1:start:0"));
  // c1 waits 2 frames and ends in frame 2. The parent resumes in that same frame and starts c2 at
  // once, so handing over costs no frame and c2 ends at 2 + 2 = 4.
  Engine::StepFrames(5);
  EXPECT_THAT(TaskJournal(), ElementsAre("parent:start", "c1:start:0", "c1:end:2", "parent:after c1:2", "c2:start:2",
                                         "c2:end:4", "parent:done:4"));
}

TEST_F(TasksTest, StopEndsOneRoutineStopAllEndsEveryRoutineOfAHost) {
  auto* host = MakeHost<Runner>();
  auto* other = MakeHost<Runner>("Other");
  RoutineHandle first = Routines::Start(host, host->Tick());
  Routines::Start(host, host->Tick());
  Routines::Start(other, other->Tick());
  Routines::Stop(first);
  EXPECT_FALSE(Routines::IsRunning(first));
  EXPECT_EQ(Routines::RunningCount(host), 1u);
  Routines::StopAll(host);
  EXPECT_EQ(Routines::RunningCount(host), 0u);
  Engine::StepFrames(2);
  // Both routines on this host ticked once inside Start and were stopped before any frame, giving
  // 2. The other host's routine has 1 + 2 = 3.
  EXPECT_EQ(host->ticks, 2);
  EXPECT_EQ(other->ticks, 3);

  // A routine that stops itself ends at its next wait.
  RoutineHandle self;
  auto stopper = [&]() -> Routine {
    // The handle is assigned only when Start returns. This wait puts off the Stop until the next
    // frame, when self is valid.
    co_yield nullptr;
    Routines::Stop(self);
    Note("after stop");
    co_yield nullptr;
    Note("never");
  };
  self = Routines::Start(other, stopper());
  Engine::StepFrames(3);
  EXPECT_THAT(TaskJournal(), ElementsAre("after stop"));
}

TEST_F(TasksTest, AFailingRoutineIsLoggedWithItsHostAndOthersGoOn) {
  auto* host = MakeHost<Runner>("Spawner");
  auto bad = []() -> Routine {
    // The wait moves the exception out of Start and into the routine phase, where the other
    // routine on the same host has to survive it.
    co_yield nullptr;
    throw std::runtime_error("pool empty");
  };
  LogCapture log;
  Routines::Start(host, bad());
  Routines::Start(host, host->Tick());
  Engine::StepFrames(2);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("pool empty"));
  EXPECT_EQ(log.Entries()[0].context, host);
  // One tick in Start and one in each of the two frames: the failure did not cost the neighbour a
  // step.
  EXPECT_EQ(host->ticks, 3);
}

TEST_F(TasksTest, ARoutineCanWaitForASceneLoad) {
  SceneManager::RegisterScene("Next", [](Scene) { GameObject::Create("Thing"); });
  auto* keeper = MakeHost<Runner>("Keeper");
  // The load would otherwise destroy the keeper with the old scene, and the routine waiting on it
  // would end too.
  DontDestroyOnLoad(keeper);
  auto body = []() -> Routine {
    co_yield SceneManager::LoadSceneAsync("Next");
    Note(std::string("loaded, thing ") + (GameObject::Find("Thing") ? "found" : "missing") + " frame " +
         std::to_string(Time::frameCount()));
  };
  Routines::Start(keeper, body());
  Engine::StepFrames(3);
  // When the wait ends in frame 1 the new scene's setup has already run, so its objects can be
  // found.
  EXPECT_THAT(TaskJournal(), ElementsAre("loaded, thing found frame 1"));
}

}  // namespace
}  // namespace enginetest
