/*
 * Checks the parsing of the program's command line. ParseArgs turns a list of words into an argc
 * and argv pair and hands it to the parser, which gives either options or an error message. One
 * table holds lines that must parse, each with a function that inspects the options; another holds
 * lines that must fail, each with a piece of the expected message. A last test compares the usage
 * text with the list of options.
 */
#include "engine/platform/HostOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

HostOptionsResult ParseArgs(std::vector<std::string> args) {
  // Parsing expects the program's name in the first slot, as main receives it.
  args.insert(args.begin(), "emoji_puzzle");
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, so the list must not change from here on; the
  // insertion above has to come first.
  for (const auto& a : args) argv.push_back(a.c_str());
  return HostOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

struct GoodLine {
  std::string name;
  std::vector<std::string> args;
  // Inspects only what its case is about, and runs after parsing has succeeded.
  std::function<void(const HostOptions&)> check;
};

class HostOptionsGood : public ::testing::TestWithParam<GoodLine> {};

TEST_P(HostOptionsGood, Parses) {
  auto result = ParseArgs(GetParam().args);
  // Stops the test here on failure, because the next line dereferences the options.
  ASSERT_TRUE(result.options) << result.error;
  GetParam().check(*result.options);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsGood,
    ::testing::Values(
        GoodLine{"Nothing", {}, [](const HostOptions& o) {
                   EXPECT_FALSE(o.headless);
                   EXPECT_EQ(o.frames, 0);
                   // The seed is optional, so "not given" stays distinct from a given seed of 0.
                   EXPECT_FALSE(o.seed);
                   EXPECT_TRUE(o.screenshot.empty());
                 }},
        GoodLine{"FullHeadlessRun",
                 {"--headless", "--frames", "120", "--input", "drag.txt", "--screenshot", "out/shot.png",
                  "--data-dir", "/tmp/d", "--assets-dir", "game/assets", "--seed", "42"},
                 [](const HostOptions& o) {
                   EXPECT_TRUE(o.headless);
                   EXPECT_EQ(o.frames, 120);
                   EXPECT_EQ(o.inputScript, "drag.txt");
                   EXPECT_EQ(o.screenshot, "out/shot.png");
                   EXPECT_EQ(o.dataDir, "/tmp/d");
                   EXPECT_EQ(o.assetsDir, "game/assets");
                   // Numbers arrive as text and must come out converted, while the paths above are
                   // kept exactly as typed.
                   EXPECT_EQ(o.seed, 42u);
                 }},
        GoodLine{"EqualsForm", {"--frames=7", "--seed=0"}, [](const HostOptions& o) {
                   EXPECT_EQ(o.frames, 7);
                   // An explicit 0 counts as a seed, whereas the same value is refused for
                   // --frames.
                   EXPECT_EQ(o.seed, 0u);
                 }},
        GoodLine{"ChosenFramesSortedAndUnique",
                 {"--headless", "--frames", "30", "--screenshot", "s.png", "--screenshot-frames", "20,10,20"},
                 [](const HostOptions& o) {
                   // The list "20,10,20" is sorted and its repeat dropped.
                   EXPECT_EQ(o.screenshotFrames, (std::vector<int>{10, 20}));
                   // The frame number goes in front of the extension: s.png becomes s-10.png. A
                   // path without an extension gets .png added, as the last case shows.
                   EXPECT_EQ(o.ScreenshotPathForFrame(10), "s-10.png");
                 }},
        GoodLine{"HelpWinsOverOtherChecks", {"--input", "x.txt", "--help"},
                 [](const HostOptions& o) { EXPECT_TRUE(o.help); }},
        GoodLine{"WindowedScreenshotOfLastFrame", {"--screenshot", "dir/last"},
                 [](const HostOptions& o) { EXPECT_EQ(o.ScreenshotPathForFrame(3), "dir/last-3.png"); }}),
    [](const auto& info) { return info.param.name; });

// Each case breaks one rule, so the message can be tied to that rule.
struct BadLine {
  std::string name;
  std::vector<std::string> args;
  std::string expected;  // the message must contain this
};

class HostOptionsBad : public ::testing::TestWithParam<BadLine> {};

// Failures fall into three kinds: unknown or incomplete options, values out of range or malformed,
// and options that do not fit together. Numbers too big for their type must be reported, not
// wrapped: 3000000000 exceeds the int limit of 2147483647. In "1,,2" the gap between the commas is
// an item of its own and is refused.
TEST_P(HostOptionsBad, GivesAClearMessage) {
  auto result = ParseArgs(GetParam().args);
  EXPECT_FALSE(result.options);
  // Searches for a part of the message, so the wording around it may change freely.
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsBad,
    ::testing::Values(BadLine{"Unknown", {"--fast"}, "unknown option '--fast'"},
                      BadLine{"MissingValue", {"--headless", "--frames"}, "--frames needs a value"},
                      BadLine{"EmptyValue", {"--data-dir="}, "--data-dir needs a value"},
                      BadLine{"FramesNotANumber", {"--frames", "ten"}, "'ten' is not a whole number"},
                      BadLine{"FramesZero", {"--frames", "0"}, ">= 1"},
                      BadLine{"FramesTrailingJunk", {"--frames", "10x"}, "'10x'"},
                      BadLine{"FramesTooLarge", {"--frames", "99999999999999"},
                              "--frames: '99999999999999' is too large (at most 2147483647)"},
                      BadLine{"FramesVeryNegative", {"--frames", "-99999999999999"}, "is not a whole number >= 1"},
                      BadLine{"SeedTooLarge", {"--seed", "99999999999999999999"}, "--seed: '99999999999999999999' is too large"},
                      BadLine{"ChosenFrameTooLarge", {"--screenshot", "s.png", "--screenshot-frames", "5,3000000000"},
                              "--screenshot-frames: '3000000000' is too large"},
                      BadLine{"NegativeSeed", {"--seed", "-1"}, "--seed: '-1'"},
                      BadLine{"HeadlessWithValue", {"--headless=yes"}, "--headless takes no value"},
                      BadLine{"InputNeedsHeadless", {"--input", "a.txt"}, "--input plays a script only in --headless"},
                      BadLine{"FramesListNeedsPath", {"--screenshot-frames", "1,2"}, "needs --screenshot"},
                      BadLine{"FramesListBadItem", {"--screenshot", "s.png", "--screenshot-frames", "1,,2"},
                              "'' is not a frame number"},
                      BadLine{"FramesListPastTheEnd",
                              {"--frames", "5", "--screenshot", "s.png", "--screenshot-frames", "3,6"},
                              "frame 6 is after the last frame 5"}),
    [](const auto& info) { return info.param.name; });

TEST(HostOptions, UsageTextNamesEveryOption) {
  const std::string usage = HostOptions::UsageText();
  // The space after --screenshot matters: without it, --screenshot-frames alone would satisfy the
  // search.
  for (const char* option : {"--headless", "--frames", "--input", "--screenshot ", "--screenshot-frames",
                             "--data-dir", "--assets-dir", "--seed", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_NE(usage.find("a headless run uses a fresh temporary folder"), std::string::npos) << usage;
}

}  // namespace
}  // namespace engine
