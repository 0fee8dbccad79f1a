/*
 * Runs string transformations against tables of inputs and expected results, then checks the
 * prefix, suffix, underscore and space helpers directly. Each table row carries the function to
 * run, so one parameterised test body serves all the rows, and a failure message names the
 * operation and its input. The rows also fix how accented letters, invalid UTF-8 and empty strings
 * are treated.
 */
#include "framework/helpers/StringHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Solvane::StringHelper;

struct Case {
  const char* operation;
  std::function<std::string(const std::string&)> apply;
  std::string input;
  std::string expected;
};

class StringHelperTest : public ::testing::TestWithParam<Case> {};

TEST_P(StringHelperTest, TransformsAsDocumented) {
  const Case& c = GetParam();
  EXPECT_EQ(c.apply(c.input), c.expected) << c.operation << "('" << c.input << "')";
}

// These wrappers give each helper the one-string signature that the apply field of a row expects.
const auto FormatId = [](const std::string& s) { return StringHelper::FormatId(s); };
const auto Shader = [](const std::string& s) { return StringHelper::FormatShaderProperty(s); };
const auto Title = [](const std::string& s) { return StringHelper::FormatToTitleCase(s); };
const auto Pascal = [](const std::string& s) { return StringHelper::FormatToPascalCase(s); };

// FormatId upper-cases and turns each plain space into an underscore, without trimming or merging:
// two spaces give two underscores, and a leading space gives a leading one. Tabs and no-break
// spaces stay, and an invalid byte passes through while the text around it is still converted.
// FormatShaderProperty drops the space, keeps the case and puts an underscore in front, even for
// empty input.
INSTANTIATE_TEST_SUITE_P(
    Ids, StringHelperTest,
    ::testing::Values(Case{"FormatId", FormatId, "sfx pop", "SFX_POP"},
                      Case{"FormatId", FormatId, "Heart  Break", "HEART__BREAK"},
                      Case{"FormatId", FormatId, " a", "_A"},
                      Case{"FormatId", FormatId, "HEART_BREAK", "HEART_BREAK"},
                      Case{"FormatId", FormatId, "tab\there", "TAB\tHERE"},
                      Case{"FormatId", FormatId, "", ""},
                      Case{"FormatId", FormatId, "caf\u00e9 au lait", "CAF\u00c9_AU_LAIT"},
                      Case{"FormatId", FormatId, "\u03bc\u03ad\u03bb\u03b9", "\u039c\u0388\u039b\u0399"},
                      Case{"FormatId", FormatId, "stra\u00dfe", "STRA\u00dfE"},  // one letter for one
                      Case{"FormatId", FormatId, "no\u00a0break", "NO\u00a0BREAK"},  // only " " turns
                      Case{"FormatId", FormatId, "bad\xff byte", "BAD\xff_BYTE"},
                      Case{"FormatShaderProperty", Shader, "Base Color", "_BaseColor"},
                      Case{"FormatShaderProperty", Shader, "", "_"}));

// For title case, underscores, hyphens and a lower-to-upper step separate words: "aBcD" splits
// into a, Bc and D, while "ABc" has no such step and becomes "Abc". Words wholly in capitals are
// kept, as in "UI Button". Pascal case keeps no such acronyms, so "HELLO WORLD" becomes
// "HelloWorld". A combining accent belongs to its letter and does not start a new word.
INSTANTIATE_TEST_SUITE_P(
    Casing, StringHelperTest,
    ::testing::Values(Case{"FormatToTitleCase", Title, "player_health-bar", "Player Health Bar"},
                      Case{"FormatToTitleCase", Title, "maxHealth", "Max Health"},
                      Case{"FormatToTitleCase", Title, "UI_button", "UI Button"},
                      Case{"FormatToTitleCase", Title, "ABc", "Abc"},
                      Case{"FormatToTitleCase", Title, "aBcD", "A Bc D"},
                      Case{"FormatToTitleCase", Title, "level2boss fight", "Level2boss Fight"},
                      Case{"FormatToTitleCase", Title, "3d model", "3D Model"},
                      Case{"FormatToTitleCase", Title, "", ""},
                      Case{"FormatToTitleCase", Title, "\u00e9CLAIR_\u00c9t\u00c9", "\u00c9clair \u00c9t\u00e9"},
                      Case{"FormatToTitleCase", Title, "\u00c9T\u00c9", "\u00c9T\u00c9"},  // an acronym stays
                      Case{"FormatToTitleCase", Title, "cafe\u0301 noir", "Cafe\u0301 Noir"},
                      Case{"FormatToPascalCase", Pascal, "hello world", "HelloWorld"},
                      Case{"FormatToPascalCase", Pascal, "HELLO WORLD", "HelloWorld"},
                      Case{"FormatToPascalCase", Pascal, "", ""},
                      Case{"FormatToPascalCase", Pascal, "\u00c9CRAN TITRE", "\u00c9cranTitre"},
                      Case{"FormatToPascalCase", Pascal, "\u00e9CRAN \u00c9T\u00c9", "\u00c9cran\u00c9t\u00e9"}));

TEST(StringHelperAffixTest, PrefixesAndSuffixesComeOffOnlyWhenPresent) {
  EXPECT_EQ(StringHelper::RemoveSuffix("EmojiSO", "SO"), "Emoji");
  EXPECT_EQ(StringHelper::RemoveSuffix("Emoji", "SO"), "Emoji");
  EXPECT_EQ(StringHelper::RemoveSuffix("SOSO", "SO"), "SO");  // only the last one
  EXPECT_EQ(StringHelper::RemoveSuffix("EmojiSo", "SO"), "EmojiSo");  // case-sensitive
  EXPECT_EQ(StringHelper::RemoveSuffix("", "SO"), "");
  EXPECT_EQ(StringHelper::RemovePrefix("_name", "_"), "name");
  EXPECT_EQ(StringHelper::RemovePrefix("name", "_"), "name");
  EXPECT_EQ(StringHelper::RemovePrefix("", "_"), "");
  // An empty prefix matches trivially and must remove nothing.
  EXPECT_EQ(StringHelper::RemovePrefix("abc", ""), "abc");
}

// RemoveUnderscore puts a space in place of each underscore, whereas RemoveSpaces closes the gap,
// including leading, doubled and trailing spaces.
TEST(StringHelperAffixTest, UnderscoresBecomeSpacesAndPartsJoin) {
  EXPECT_EQ(StringHelper::RemoveUnderscore("a_b_c"), "a b c");
  EXPECT_EQ(StringHelper::RemoveSpaces(" a b  c "), "abc");
  EXPECT_EQ(StringHelper::AddPrefix("name", "m_"), "m_name");
  EXPECT_EQ(StringHelper::AddSuffix("name", "SO"), "nameSO");
  EXPECT_EQ(StringHelper::AddSuffix("", ""), "");
}

}  // namespace
