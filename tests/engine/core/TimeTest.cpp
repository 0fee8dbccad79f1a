/*
 * Checks how a step's length becomes scaled and unscaled frame time, how both add up over frames,
 * and that the clock stands still within a frame.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace enginetest {
namespace {

TEST_F(CoreTest, FrameTimeIsScaledCappedAndCounted) {
  struct Case {
    double step;
    float scale;
    float delta, unscaled;
  } cases[] = {
      {1.0 / 60, 1, 1.0f / 60, 1.0f / 60},
      {1.0 / 60, 0.5f, 0.5f / 60, 1.0f / 60},
      {1.0 / 60, 0, 0, 1.0f / 60},
      {2.0, 1, 1.0f / 3, 1.0f / 3},     // a long hitch counts as a third of a second
      {0.25, 4, 1.0f / 3, 0.25f},       // the cap also holds after scaling
  };
  int frame = 0;
  // The cases share one running clock, so the totals below depend on all of them. In the last,
  // 0.25 * 4 = 1 is capped to a third, while the unscaled delta stays 0.25.
  for (const auto& c : cases) {
    Time::setTimeScale(c.scale);
    Engine::Step(c.step);
    ++frame;
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta) << "case " << frame;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaled) << "case " << frame;
    EXPECT_EQ(Time::frameCount(), frame);
  }
  // Unscaled: 0.05 + 0.3333 + 0.25 = 0.6333. Scaled: 0.0167 + 0.0083 + 0 + 0.6667 = 0.6917, as the
  // frame at scale 0 adds nothing.
  EXPECT_NEAR(Time::unscaledTime(), 1.0f / 60 * 3 + 1.0f / 3 + 0.25f, 1e-5f);
  EXPECT_NEAR(Time::time(), 1.0f / 60 + 0.5f / 60 + 2.0f / 3, 1e-5f);
}

TEST_F(CoreTest, EveryReadWithinAFrameSeesTheSameClock) {
  struct Reader : Behaviour {
    std::vector<float> seen;
    void Update() override { seen.push_back(Time::time()); }
    void LateUpdate() override { seen.push_back(Time::time()); }
  };
  auto* r = GameObject::Create("R")->AddComponent<Reader>();
  Engine::StepFrames(2);
  // Two frames with an Update and a LateUpdate each give four reads, and the indexing below needs
  // them all.
  ASSERT_EQ(r->seen.size(), 4u);
  EXPECT_EQ(r->seen[0], r->seen[1]);
  EXPECT_EQ(r->seen[2], r->seen[3]);
  EXPECT_LT(r->seen[1], r->seen[2]);
}

}  // namespace
}  // namespace enginetest
