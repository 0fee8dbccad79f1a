/*
 * Feeds pointer events straight into the static input state and reads back button flags, position
 * and touch count. A frame opens with BeginFrame, then takes its events, and the flags are read
 * last. Since the state is shared by the whole process, each test resets it first.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Flags {
  bool down;
  bool held;
  bool up;
};

// One entry in frames pairs with the entry of the same index in expected, and the test asserts
// equal lengths before indexing.
struct FrameCase {
  std::string name;
  std::vector<std::function<void()>> frames;  // feeds of each frame
  std::vector<Flags> expected;               // flags read after each frame's feeds
};

class InputFrames : public ::testing::TestWithParam<FrameCase> {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::SetScreenHeight(960);
  }
};

TEST_P(InputFrames, FlagsFollowTheFrames) {
  const FrameCase& c = GetParam();
  ASSERT_EQ(c.frames.size(), c.expected.size());
  for (size_t f = 0; f < c.frames.size(); ++f) {
    // This has to come before the feeds: it ends the down and up flags of the previous frame but
    // leaves the held state, so calling it afterwards would wipe what the feeds just set.
    Input::BeginFrame();
    c.frames[f]();
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.expected[f].down) << "frame " << f;
    EXPECT_EQ(Input::GetMouseButton(0), c.expected[f].held) << "frame " << f;
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.expected[f].up) << "frame " << f;
  }
}

const auto kNothing = [] {};
const auto kPress = [] { Input::OnPointerEvent({PointerAction::Press, 10, 10}); };
const auto kRelease = [] { Input::OnPointerEvent({PointerAction::Release, 10, 10}); };

// A press and release within one frame must report both down and up, though held is already false
// when read; otherwise a quick tap would be lost. An up needs an earlier press, and a second press
// while held counts as a new down.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFrames,
    ::testing::Values(
        FrameCase{"PressHoldRelease",
                  {kPress, kNothing, kRelease, kNothing},
                  {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
        FrameCase{"PressAndReleaseInOneFrame",
                  {[] { kPress(); kRelease(); }, kNothing},
                  {{true, false, true}, {false, false, false}}},
        FrameCase{"ReleaseWithoutPressIsNoUp", {kRelease}, {{false, false, false}}},
        FrameCase{"PressAgainWhileHeldIsANewDown",
                  {kPress, kPress},
                  {{true, true, false}, {true, true, false}}}),
    [](const auto& info) { return info.param.name; });

TEST(Input, OnlyButtonZeroIsTracked) {
  Input::Reset();
  Input::BeginFrame();
  Input::OnPointerEvent({PointerAction::Press, 1, 1});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonUp(2));
}

TEST(Input, PositionIsMeasuredFromTheBottomAndFollowsResize) {
  Input::Reset();
  Input::SetScreenHeight(960);
  Input::OnPointerEvent({PointerAction::Move, 100, 60});
  Vector3 p = Input::MousePosition();
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 900.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  // No new event arrives, yet the height change alone moves y: the pointer is still 60 from the
  // top, so y goes from 960 - 60 = 900 to 500 - 60 = 440.
  Input::SetScreenHeight(500);
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 440.0f);
}

TEST(Input, TouchCountComesWithEveryEventAndStaysAcrossFrames) {
  Input::Reset();
  Input::OnPointerEvent({PointerAction::Press, 5, 5, 1});
  Input::OnPointerEvent({PointerAction::Move, 5, 5, 2});  // a second finger, in place
  // A new frame clears neither the held button nor the touch count.
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButton(0));
  // A negative count is clamped, so -3 reads as 0.
  Input::OnPointerEvent({PointerAction::Move, 5, 5, -3});
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
