#include "engine/core/FromChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// The browser build reads floating-point text through the C library; it must agree with
// from_chars, which the desktop's library has, on every kind of input a data file can hold.
TEST(FromChars, TheBrowserBuildsFloatReadingAgreesWithTheStandardOne) {
  const char* cases[] = {"0", "-0", "1", "12.5", "-3.25", ".5", "5.", "1e3", "1E-3", "2.5e+2", "3.4028235e38",
                         "1e39", "-1e39", "1e-40", "1e-50", "inf", "-inf", "nan", "infinity", "0x1p3", "-0x10",
                         " 1", "+1", "1 ", "12px", "e5", "-", "", ".", "1e", "1e+", "9999999999999999999999"};
  for (const std::string text : cases) {
    SCOPED_TRACE("'" + text + "'");
    float expected = 42.0f;
    float actual = 42.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto want = std::from_chars(first, last, expected);
    const auto got = detail::FloatFromCharsByStrtod(first, last, actual);
    EXPECT_EQ(got.ec, want.ec);
    EXPECT_EQ(got.ptr - first, want.ptr - first);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual));
    } else {
      EXPECT_EQ(actual, expected);
    }
    double wide = 7.0;
    double wideWanted = 7.0;
    EXPECT_EQ(detail::FloatFromCharsByStrtod(first, last, wide).ec, std::from_chars(first, last, wideWanted).ec);
    if (!std::isnan(wideWanted)) {
      EXPECT_EQ(wide, wideWanted);
    }
  }
}

TEST(FromChars, WholeNumbersGoToTheStandardOne) {
  int value = 0;
  const std::string text = "-123x";
  const auto result = FromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(value, -123);
  EXPECT_EQ(result.ptr, text.data() + 4);
}

}  // namespace
}  // namespace engine
