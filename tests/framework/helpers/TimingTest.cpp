/*
 * Schedules callbacks after seconds or frames, with and without a host component, and steps the
 * engine to see on which frame each one arrives. Callbacks record their label and frame number in
 * a list that the fixture owns, and the tests compare that list after stepping. Other tests cover
 * cancellation through the host, the hidden object that carries hostless delays across scene
 * loads, and the cache of wait objects.
 */
#include "framework/helpers/Timing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routines.h"
#include "support/Statics.h"

namespace {

using Solvane::Helpers::Timing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Host : public engine::Behaviour {};

class TimingTest : public ::testing::Test {
 protected:
  // The reset comes first because it clears what the scene registration and the host object then
  // set up. Frame numbering starts at zero, which the expected "@0" labels rely on.
  void SetUp() override {
    testsupport::ResetStatics();
    engine::SceneManager::RegisterScene("Level", [](engine::Scene) {});
    host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override { testsupport::ResetStatics(); }

  // The label is copied into the callback, but the list is reached through the fixture, so the
  // callback must not run after the fixture is gone.
  std::function<void()> Record(const std::string& label) {
    return [this, label] { calls_.push_back(label + "@" + std::to_string(engine::Time::frameCount())); };
  }
  // Steps until a call arrives; the number of frames it took, or -1.
  int FramesUntilCalled(int maxFrames = 120) {
    for (int i = 1; i <= maxFrames; ++i) {
      engine::Engine::Step();
      if (!calls_.empty()) return i;
    }
    return -1;
  }

  Host* host_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(TimingTest, NoDelayRunsTheCallbackInsideTheCall) {
  // Zero and negative delays are treated alike. No engine step happens in the loop, so the "@0"
  // suffix shows that the callback ran before the call returned.
  const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> forms = {
      {"host, 0 s", [this](auto f) { Timing::Delay(host_, 0, f); }},
      {"host, -1 s", [this](auto f) { Timing::Delay(host_, -1, f); }},
      {"host, 0 frames", [this](auto f) { Timing::DelayFrames(host_, 0, f); }},
      {"no host, 0 frames", [](auto f) { Timing::DelayFrames(0, f); }},
      {"no host, -2 frames", [](auto f) { Timing::DelayFrames(-2, f); }},
  };
  for (auto& [name, start] : forms) {
    calls_.clear();
    start(Record(name));
    EXPECT_THAT(calls_, ElementsAre(std::string(name) + "@0"));
  }
}

TEST_F(TimingTest, DelaysResumeOnTheExpectedFrame) {
  struct Case {
    const char* name;
    std::function<void(std::function<void()>)> start;
    int frames;
  };
  // Frame counts follow from a default step of 1/60 s: 0.5 s takes 30 frames and 0.25 s takes 15.
  // A hostless delay of 0 s still waits one frame, unlike the same delay on a host, which runs at
  // once.
  const std::vector<Case> cases = {
      {"no host, 0 s", [](auto f) { Timing::Delay(0, f); }, 1},
      {"no host, 0.5 s", [](auto f) { Timing::Delay(0.5f, f); }, 30},
      {"host, 0.25 s", [this](auto f) { Timing::Delay(host_, 0.25f, f); }, 15},
      {"host, 2 frames", [this](auto f) { Timing::DelayFrames(host_, 2, f); }, 2},
      {"no host, 3 frames", [](auto f) { Timing::DelayFrames(3, f); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    c.start(Record(c.name));
    EXPECT_THAT(calls_, IsEmpty());
    EXPECT_EQ(FramesUntilCalled(), c.frames);
  }
}

TEST_F(TimingTest, ArgumentFormsPassTheValueCapturedAtTheCall) {
  std::vector<std::string> got;
  std::string value = "first";
  auto take = [&got](std::string s) { got.push_back(s); };
  Timing::Delay<std::string>(host_, 0.1f, take, value);
  Timing::Delay<std::string>(0.1f, take, value);
  Timing::DelayFrames<std::string>(host_, 1, take, value);
  Timing::DelayFrames<int>(0, [&got](int n) { got.push_back(std::to_string(n)); }, 7);
  value = "changed";
  engine::Engine::StepFrames(10);
  // The "7" comes first because a delay of zero frames runs inside the call. The others arrive
  // during the ten steps, as 0.1 s is about six frames, and still hold the text from before value
  // was changed.
  EXPECT_THAT(got, ElementsAre("7", "first", "first", "first"));
}

TEST_F(TimingTest, NullCallbacksAreSkippedSilently) {
  Timing::Delay(host_, 0, nullptr);
  Timing::Delay(0.1f, nullptr);
  Timing::DelayFrames(host_, 1, nullptr);
  Timing::Delay<int>(0.1f, nullptr, 3);
  engine::Engine::StepFrames(10);
  // Skipping a null callback must not leave its routine waiting, so nothing may still be running
  // after the steps.
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

TEST_F(TimingTest, AHostsDeathOrDeactivationCancelsItsDelays) {
  Timing::Delay(host_, 0.5f, Record("destroyed"));
  auto* sleeper = engine::GameObject::Create("Sleeper")->AddComponent<Host>();
  Timing::DelayFrames(sleeper, 5, Record("deactivated"));
  // After two frames both delays are still pending, one due at frame 30 and the other at frame 5.
  // The 60 steps that follow go well past both, so an empty list means they were cancelled and not
  // merely late.
  engine::Engine::StepFrames(2);
  engine::Object::Destroy(host_->gameObject());
  sleeper->gameObject()->SetActive(false);
  engine::Engine::StepFrames(60);
  EXPECT_THAT(calls_, IsEmpty());
}

// The dispatcher's object by name among everything kept across loads, hidden ones included.
std::vector<engine::GameObject*> Runners() {
  std::vector<engine::GameObject*> runners;
  // Passing true includes hidden root objects; without it the listing leaves the runner out.
  for (auto* go : engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects(true))
    if (go->name() == "CoroutineRunner(Generated)") runners.push_back(go);
  return runners;
}

TEST_F(TimingTest, HostlessDelaysSurviveSceneLoadsOnAPersistentHiddenDispatcher) {
  Timing::Delay(0.5f, Record("kept"));
  ASSERT_EQ(Runners().size(), 1u);
  engine::GameObject* runner = Runners().front();
  // No designer put it there: it stays out of the listings and of searches by name.
  EXPECT_EQ(runner->hideFlags(), engine::HideFlags::HideInHierarchy);
  EXPECT_EQ(engine::GameObject::Find("CoroutineRunner(Generated)"), nullptr);
  EXPECT_TRUE(engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects().empty());
  engine::SceneManager::LoadScene("Level");
  // The load falls between scheduling and the first step, and the full 30 frames for 0.5 s are
  // still counted.
  EXPECT_EQ(FramesUntilCalled(), 30);
  // One dispatcher serves every call.
  Timing::DelayFrames(1, Record("again"));
  EXPECT_EQ(Runners().size(), 1u);
}

TEST_F(TimingTest, TheReturnedRoutinesRunOnTheCallersHost) {
  // The coroutine functions only build a routine; Start is what runs it. With zero frames to wait,
  // it completes inside Start.
  engine::Routines::Start(host_, Timing::DelayFramesCoroutine(0, Record("frames")));
  EXPECT_THAT(calls_, ElementsAre("frames@0"));
  calls_.clear();
  engine::Routines::Start(host_, Timing::DelayCoroutine<int>(0.1f, [this](int n) { calls_.push_back(std::to_string(n)); }, 4));
  EXPECT_EQ(FramesUntilCalled(), 6);
  EXPECT_THAT(calls_, ElementsAre("4"));
}

TEST_F(TimingTest, EachDistinctDurationGetsOneSharedWaitObject) {
  // Earlier calls may already have filled the cache, so growth is measured from this count. The
  // repeated uses of 0.4375 add one entry between them, even when the callback is null, and
  // 0.21875 adds the second.
  const size_t before = Timing::CachedWaitCount();
  const engine::WaitForSeconds& half = Timing::WaitForSecondsCached(0.4375f);
  EXPECT_EQ(&half, &Timing::WaitForSecondsCached(0.4375f));
  EXPECT_EQ(half.seconds(), 0.4375f);
  Timing::Delay(0.4375f, nullptr);
  Timing::Delay(host_, 0.4375f, nullptr);
  EXPECT_EQ(Timing::CachedWaitCount(), before + 1);
  Timing::Delay(0.21875f, nullptr);
  EXPECT_EQ(Timing::CachedWaitCount(), before + 2);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN does not compare equal to itself, so a plain equality lookup would miss it each time. Zero
  // and negative zero differ in their bits but compare equal, and they must share one object.
  EXPECT_EQ(&Timing::WaitForSecondsCached(nan), &Timing::WaitForSecondsCached(nan));
  EXPECT_EQ(&Timing::WaitForSecondsCached(0.0f), &Timing::WaitForSecondsCached(-0.0f));
}

}  // namespace
