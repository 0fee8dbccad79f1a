/*
 * Pins how Color packs itself into a 32-bit RGBA value with red in the top byte, and how
 * interpolation and tinting treat the four channels, alpha included. Packed results are compared
 * as exact integers, so an error of one in a byte fails, while Color results go through Color's
 * own equality.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathPrinters.h"

using namespace engine;

namespace {

TEST(ColorTest, DefaultIsTransparentBlackAndThreeChannelsAreOpaque) {
  const Color c;
  EXPECT_EQ(c.a, 0.0f);
  EXPECT_EQ(c, Color::clear);
  EXPECT_EQ(Color(1, 0, 0), Color::red);
  EXPECT_EQ(Color::white.ToRGBA32(), 0xFFFFFFFFu);
  EXPECT_EQ(Color::black.ToRGBA32(), 0x000000FFu);
  // Yellow is not pure red plus green: green is 0xEB (235) and blue is 0x04.
  EXPECT_EQ(Color::yellow.ToRGBA32(), 0xFFEB04FFu);
}

TEST(ColorTest, Rgba32RoundTripsEveryByte) {
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<uint8_t>(v);
    // The channels carry different patterns so that swapped bytes show up: v = 10 gives bytes 10,
    // 245, 10, 5 and packs to 0x0AF50A05.
    const Color c = Color::FromRGBA32(b, static_cast<uint8_t>(255 - v), b, static_cast<uint8_t>(v / 2));
    const uint32_t packed = c.ToRGBA32();
    ASSERT_EQ(packed, uint32_t(v) << 24 | uint32_t(255 - v) << 16 | uint32_t(v) << 8 | uint32_t(v / 2)) << v;
    ASSERT_EQ(Color::FromRGBA32(packed), c);
  }
}

TEST(ColorTest, ToRgba32ClampsAndRounds) {
  EXPECT_EQ(Color(2, -1, 0.5f, 1).ToRGBA32(), 0xFF0080FFu);  // 127.5 rounds to the even 128
  EXPECT_EQ(Color(0.2f, 0.2f, 0.2f, 0.2f).ToRGBA32(), 0x33333333u);
}

TEST(ColorTest, LerpClampsAndTintMultipliesChannels) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
  // With t = 2 the step is doubled: 0 + 0.5 * 2 = 1 in red and alpha.
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(0.5f, 0, 0, 0.5f), 2), Color(1, 0, 0, 1));
  EXPECT_EQ(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NE(Color(0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.501f));
}

}  // namespace
