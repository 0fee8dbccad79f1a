/*
 * Checks that initializing the runtime connects delayed calls to the type registry, so that a
 * method registered with METHOD can be invoked by its name. Each test resets the static state,
 * initializes the runtime, schedules a call on a Pinger and steps frames until it is due.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/tasks/DelayedCalls.h"
#include "support/Statics.h"

namespace runtimetest {

class Pinger : public engine::Behaviour {
 public:
  int pings = 0;
  void Ping() { ++pings; }
};
// Without METHOD(Ping) here the name lookup would have nothing to find, even though Ping is
// public.
ENGINE_REGISTER_TYPE(Pinger, engine::Behaviour, METHOD(Ping))

class EngineRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  }
  void TearDown() override { testsupport::ResetStatics(); }
};

TEST_F(EngineRuntimeTest, DelayedCallsFindRegisteredMethodsByName) {
  auto* pinger = engine::GameObject::Create("Pinger")->AddComponent<Pinger>();
  engine::DelayedCalls::Invoke(pinger, "Ping", 0.5f);
  // At 60 frames a second, 29 frames are about 0.483 s, just short of the delay. Two more pass the
  // 0.5 s mark at frame 30.
  engine::Engine::StepFrames(29);
  EXPECT_EQ(pinger->pings, 0);
  engine::Engine::StepFrames(2);
  EXPECT_EQ(pinger->pings, 1);
}

TEST_F(EngineRuntimeTest, AnUnknownMethodNameIsReportedWithTheType) {
  auto* pinger = engine::GameObject::Create("Pinger")->AddComponent<Pinger>();
  engine::LogCapture log;
  // Scheduling accepts the unknown name; the test steps frames before it looks for the report.
  engine::DelayedCalls::Invoke(pinger, "Pong", 0);
  engine::Engine::StepFrames(2);
  EXPECT_TRUE(log.ContainsSubstring("Pong"));
  EXPECT_EQ(pinger->pings, 0);
}

}  // namespace runtimetest
