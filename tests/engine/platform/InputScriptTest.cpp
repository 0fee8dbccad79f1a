/*
 * Checks the text format of recorded pointer input, from parsing to playback. Parsing gives either
 * a script or an error text that names the source, line and problem. A parsed script then plays
 * one frame at a time, first into a bare event collector and then through a headless platform and
 * the engine's input state, where whole frames are stepped and the button flags read back. Events
 * must stay in frame order, both within one text and when one script is appended to another.
 */
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

TEST(InputScript, ParsesEveryKindWithCommentsAndBlankLines) {
  // The text mixes a full-line comment, an empty line, a trailing comment, a tab as separator, a
  // CRLF ending and a last line without a newline. None of these may produce an event or an error,
  // so exactly five events remain.
  auto result = InputScript::Parse(
      "# drag a piece\n"
      "\n"
      "12 press 270 480\n"
      "13 move 300.5 500   # halfway\n"
      "13 move 310 510\n"
      "20\trelease 300 500\r\n"
      "25 touches 2",
      "drag.txt");
  ASSERT_TRUE(result.script) << result.error;
  const auto& e = result.script->Events();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].frame, 12);
  EXPECT_EQ(e[0].kind, InputEventKind::Press);
  EXPECT_FLOAT_EQ(e[0].x, 270.0f);
  // Coordinates keep their fraction, so 300.5 is not cut to a whole pixel.
  EXPECT_FLOAT_EQ(e[1].x, 300.5f);
  EXPECT_EQ(e[3].kind, InputEventKind::Release);
  EXPECT_EQ(e[4].kind, InputEventKind::Touches);
  EXPECT_EQ(e[4].touches, 2);
  EXPECT_EQ(result.script->LastFrame(), 25);
}

struct BadLine {
  std::string text;
  std::string expected;  // the error must contain this
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameFileLineAndProblem) {
  auto result = InputScript::Parse("1 press 1 1\n# fine\n" + GetParam().text, "level.txt");
  EXPECT_FALSE(result.script);
  EXPECT_NE(result.error.find("level.txt:3: "), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

// The number cases pin strict reading: nan and -inf are refused though they are floating-point
// spellings, and 0x5 is refused as a whole instead of being read as 0. A move with three numbers
// fails just like a press with one.
INSTANTIATE_TEST_SUITE_P(Cases, InputScriptErrors,
                         ::testing::Values(BadLine{"x press 1 1", "frame 'x'"},
                                           BadLine{"0 press 1 1", ">= 1"},
                                           BadLine{"5 tap 1 1", "unknown event 'tap'"},
                                           BadLine{"5", "missing event"},
                                           BadLine{"5 press 1", "two pixel coordinates"},
                                           BadLine{"5 move 1 2 3", "two pixel coordinates"},
                                           BadLine{"5 release a 2", "not numbers"},
                                           BadLine{"5 press nan 2", "'nan 2' are not numbers"},
                                           BadLine{"5 move 1 -inf", "not numbers"},
                                           BadLine{"5 touches", "one count"},
                                           BadLine{"5 touches -1", "touch count '-1'"},
                                           BadLine{"0x5 press 1 1", "frame '0x5'"}));

TEST(InputScript, EventsMustNotGoBackInTime) {
  // Only a step backwards is an error. Equal frames are fine, as the two moves on frame 13 in the
  // first test show.
  auto result = InputScript::Parse("10 press 1 1\n9 release 1 1\n", "s");
  EXPECT_FALSE(result.script);
  EXPECT_NE(result.error.find("s:2: frame 9 comes after frame 10"), std::string::npos) << result.error;
}

// A script written while it plays: what is appended plays as if it had been there from the start,
// the pointer and the touch count carried over from the part already played.
TEST(InputScript, AppendedEventsPlayOnWhereThePointerWasLeft) {
  struct Collect final : PlatformEvents {
    std::vector<PointerEvent> seen;
    void Pointer(const PointerEvent& e) override { seen.push_back(e); }
    void QuitRequested() override {}
  } out;
  auto script = InputScript::Parse("1 press 10 20\n1 touches 2\n", "a");
  ASSERT_TRUE(script.script);
  // Frame 1 delivers two events, the press and the touch count, so they fill seen[0] and seen[1].
  script.script->Play(1, out);
  // The parse result is dereferenced unchecked, which is valid only because this literal text
  // parses.
  script.script->Append(*InputScript::Parse("2 touches 1\n3 release 30 40\n", "b").script);
  script.script->Play(2, out);
  script.script->Play(3, out);
  ASSERT_EQ(out.seen.size(), 4u);
  // A touches line has no position of its own, so it arrives as a Move at the last pointer
  // position, here 10, 20 from the press, with the new count.
  EXPECT_EQ(out.seen[2].action, PointerAction::Move);
  EXPECT_FLOAT_EQ(out.seen[2].x, 10.0f);
  EXPECT_EQ(out.seen[2].touches, 1);
  EXPECT_EQ(out.seen[3].action, PointerAction::Release);
  // The release line names no touch count and carries on the 1 set on frame 2.
  EXPECT_EQ(out.seen[3].touches, 1);
  EXPECT_EQ(script.script->LastFrame(), 3);
  script.script->Append(*InputScript::Parse("4 move 5 6\n", "d").script);
  // Frames 1 to 3 have played, so only the move on frame 4 is left. The touch count of 1 must
  // outlive the discarded events that set it, which the next Play checks.
  script.script->DiscardPlayed();
  ASSERT_EQ(script.script->Events().size(), 1u) << "what is still to play stays";
  script.script->Play(4, out);
  EXPECT_EQ(out.seen.back().touches, 1);
  EXPECT_FLOAT_EQ(out.seen.back().x, 5.0f);
  // Frame 3 lies before frame 4, which the script already holds and has played, so appending it
  // would break the frame order.
  EXPECT_THROW(script.script->Append(*InputScript::Parse("3 press 1 1\n", "c").script), std::logic_error);
}

TEST(InputScript, MissingFileNamesThePath) {
  auto result = InputScript::Load("/nonexistent/drag.txt");
  EXPECT_FALSE(result.script);
  EXPECT_NE(result.error.find("/nonexistent/drag.txt"), std::string::npos) << result.error;
}

// The headless platform plays the script by frame through the engine's input phase, the same
// way real events arrive.
TEST(InputScript, HeadlessPlatformPlaysItFrameByFrame) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "input_script_drag.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(path) << "2 press 100 900\n3 move 120 880\n5 release 140 860\n5 touches 2\n";
  auto loaded = InputScript::Load(path);
  ASSERT_TRUE(loaded.script) << loaded.error;

  HeadlessPlatform platform;
  PlatformConfig config;
  config.width = 200;
  config.height = 1000;
  config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "input_script_prefs";
  ASSERT_TRUE(platform.Init(config));
  platform.SetInputScript(std::move(*loaded.script));
  Engine::ResetForTests();
  Engine::SetPlatform(&platform);

  struct Seen {
    bool down, held, up;
    float x, y;
    int touches;
  };
  std::vector<Seen> seen;
  // Six steps cover an empty frame before the press, the empty frame 4 and one frame after the
  // last event. The frame check ties the indexes together: seen[i] holds frame i + 1.
  for (int f = 1; f <= 6; ++f) {
    Engine::Step();
    ASSERT_EQ(platform.Frame(), f);
    Vector3 p = Input::MousePosition();
    seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), p.x, p.y,
                    Input::TouchCount()});
  }
  EXPECT_FALSE(seen[0].held);
  EXPECT_TRUE(seen[1].down && seen[1].held);
  EXPECT_FLOAT_EQ(seen[1].y, 100.0f);  // 1000 - 900: measured from the bottom
  EXPECT_TRUE(!seen[2].down && seen[2].held);
  EXPECT_FLOAT_EQ(seen[2].x, 120.0f);
  // Nothing is scripted for frame 4, so the button stays held from the earlier press.
  EXPECT_TRUE(seen[3].held && !seen[3].up);
  EXPECT_TRUE(seen[4].up && !seen[4].held);
  EXPECT_EQ(seen[4].touches, 2);
  EXPECT_FLOAT_EQ(seen[4].x, 140.0f);  // a touch count changes where the pointer is
  // The release at 860 from the top reads as 1000 - 860 = 140. The touches line on the same frame
  // neither moves the pointer nor wipes the up flag.
  EXPECT_FLOAT_EQ(seen[4].y, 140.0f);
  // The up flag lasts a single frame, while the touch count stays until another event changes it.
  EXPECT_FALSE(seen[5].up);
  EXPECT_EQ(seen[5].touches, 2);
  Engine::ResetForTests();
}

}  // namespace
}  // namespace engine
