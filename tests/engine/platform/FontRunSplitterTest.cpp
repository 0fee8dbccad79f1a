/*
 * Checks how a UTF-8 string is cut into runs for the text font and the emoji font. A table of
 * inputs is split and compared with the full list of expected runs, so text, font, order and run
 * boundaries must all match. T and E keep the expected lists short, and PrintTo shows failures in
 * the same notation.
 */
#include "engine/platform/FontRunSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {

// GoogleTest finds this through the argument's type, so it has to stand in the namespace engine
// and not in the unnamed one below.
void PrintTo(const FontRun& run, std::ostream* os) {
  *os << (run.font == RunFont::Emoji ? "E(" : "T(") << run.text << ")";
}

namespace {

struct SplitCase {
  std::string name;
  std::string input;
  std::vector<FontRun> expected;
};

FontRun T(std::string s) { return {RunFont::Text, std::move(s)}; }
FontRun E(std::string s) { return {RunFont::Emoji, std::move(s)}; }

class FontRunSplit : public ::testing::TestWithParam<SplitCase> {};

// Neighbouring characters of one font share a run: "I ", an emoji and " you" give three runs, with
// the spaces kept in the text. Joined sequences such as the family, the flag or the keycap must
// not be cut in the middle. Invalid bytes are replaced within the surrounding text run instead of
// ending it.
TEST_P(FontRunSplit, SplitsPerFont) {
  EXPECT_EQ(FontRunSplitter::Split(GetParam().input), GetParam().expected);
}

// Family: man ZWJ woman ZWJ girl ZWJ boy; the flag is two regional indicators.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontRunSplit,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"LettersOnly", "Level 3!", {T("Level 3!")}},
        SplitCase{"EmojiBetweenWords", "I \xF0\x9F\x98\x80 you", {T("I "), E("\xF0\x9F\x98\x80"), T(" you")}},
        SplitCase{"NeighbouringEmojiShareARun", "\xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8C", {E("\xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8C")}},
        SplitCase{"ZwjFamilyStaysWhole",
                  "a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6" "b",
                  {T("a"),
                   E("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6"),
                   T("b")}},
        SplitCase{"Flag", "go \xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", {T("go "), E("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7")}},
        SplitCase{"HeartWithVariationSelectorIsEmoji", "x\xE2\x9D\xA4\xEF\xB8\x8F", {T("x"), E("\xE2\x9D\xA4\xEF\xB8\x8F")}},
        SplitCase{"BareHeartStaysText", "x\xE2\x9D\xA4y", {T("x\xE2\x9D\xA4y")}},
        SplitCase{"HeartWithTextSelectorStaysText", "\xE2\x9D\xA4\xEF\xB8\x8E", {T("\xE2\x9D\xA4\xEF\xB8\x8E")}},
        SplitCase{"SkinToneJoinsItsHand", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", {E("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), T("!")}},
        SplitCase{"StarIsEmojiByDefault", "\xE2\xAD\x90", {E("\xE2\xAD\x90")}},
        SplitCase{"KeycapIsEmojiPlainDigitIsNot", "1#\xEF\xB8\x8F\xE2\x83\xA3", {T("1"), E("#\xEF\xB8\x8F\xE2\x83\xA3")}},
        SplitCase{"ZwjBeforeALetterStaysText", "\xE2\x80\x8Dz", {T("\xE2\x80\x8Dz")}},
        SplitCase{"InvalidBytesBecomeReplacement", "a\xFF" "b\xC3", {T("a\xEF\xBF\xBD" "b\xEF\xBF\xBD")}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
