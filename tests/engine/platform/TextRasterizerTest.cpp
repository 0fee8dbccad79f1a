/*
 * Draws and measures text and emoji with real font files and checks widths, heights and pixels.
 * TextRasterizer turns UTF-8 into an Image, either a line at a given size and colour or emoji at
 * the size of the font's own bitmaps. EmojiTextures takes such pictures from a rasterizer, hands
 * them to a renderer as textures and caches them by text. The exact sizes expected here belong to
 * the default fonts, so other font files would change them.
 */
#include "engine/platform/TextRasterizer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/EmojiTextures.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/Golden.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// UTF-8 spelled out as byte escapes, so the source file's encoding has no say in it. The last
// three are sequences that must draw as one glyph.
const char* kApple = "\xF0\x9F\x8D\x8E";
const char* kHeart = "\xE2\x9D\xA4\xEF\xB8\x8F";
const char* kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
const char* kFlag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";

// Opaque pixels where red clearly leads: the colour emoji's own red, never a tinted glyph.
int RedPixels(const Image& image, int fromX, int toX) {
  // Counts columns from fromX up to but not including toX, over the full height, so neighbouring
  // ranges share no pixel.
  int count = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = fromX; x < toX; ++x) {
      Rgba8 p = image.GetPixel(x, y);
      if (p.a > 200 && p.r > 150 && p.g < 100 && p.b < 100) ++count;
    }
  return count;
}

TEST(TextRasterizer, EmojiComeAtTheFontsBitmapSizeWithTheirColours) {
  TextRasterizer text;
  Image apple = text.RenderEmoji(kApple);
  EXPECT_EQ(apple.Width(), 136);
  EXPECT_EQ(apple.Height(), 128);
  EXPECT_GT(RedPixels(apple, 0, apple.Width()), 1000);
}

// Shaping must join sequences into one glyph; unshaped they would come out several glyphs wide.
TEST(TextRasterizer, SequencesRenderAsOneGlyph) {
  TextRasterizer text;
  for (const char* emoji : {kFamily, kFlag, kHeart}) {
    Image image = text.RenderEmoji(emoji);
    // One emoji is 136 wide, so two side by side would already pass 180, while an empty image
    // would fall below 100.
    EXPECT_GT(image.Width(), 100) << emoji;
    EXPECT_LT(image.Width(), 180) << emoji;
  }
}

TEST(TextRasterizer, MixedLineTakesTextColourButKeepsEmojiColours) {
  TextRasterizer text;
  const Color green{0.0f, 1.0f, 0.0f, 1.0f};
  const std::string line = std::string("Hi ") + kHeart;
  Image image = text.RenderText(line, 24, green);
  TextSize size = text.MeasureText(line, 24);
  ASSERT_FALSE(image.Empty());
  EXPECT_EQ(image.Width(), size.width);
  EXPECT_EQ(image.Height(), size.height);
  EXPECT_EQ(image.Height(), text.LineHeight(24));
  // The width of the text alone, trailing space included, is the column where the emoji starts; it
  // splits the picture into a part that must hold no red and a part that must.
  const int textWidth = text.MeasureText("Hi ", 24).width;
  EXPECT_EQ(RedPixels(image, 0, textWidth), 0);
  EXPECT_GT(RedPixels(image, textWidth, image.Width()), 20);  // DejaVu's own heart would be green
  Rgba8 letter{};
  // Both loops watch letter.a, so the search ends at the first almost opaque pixel. Paler pixels
  // at a letter's edge are passed over, as their colour says less about the text colour.
  for (int y = 0; y < image.Height() && letter.a < 250; ++y)
    for (int x = 0; x < textWidth && letter.a < 250; ++x) letter = image.GetPixel(x, y);
  EXPECT_EQ(letter.r, 0);
  EXPECT_EQ(letter.g, 255);
}

// Labels measure an emoji by its picture, and every character is drawn one at a time in white.
TEST(TextRasterizer, OneCharacterInWhiteIsAsWideAsItsMeasureAndClearWhereItIsClear) {
  TextRasterizer text;
  for (const char* character : {"W", "j", "1", kApple, kHeart, kFamily, kFlag}) {
    // Size 1 is the extreme case: the picture must still have the measured width and the line's
    // height when a glyph shrinks to almost nothing.
    for (int size : {1, 5, 13, 30}) {
      SCOPED_TRACE(std::string(character) + " at " + std::to_string(size));
      Image image = text.RenderText(character, size, Color::white);
      EXPECT_EQ(image.Width(), text.MeasureText(character, size).width);
      EXPECT_EQ(image.Height(), text.LineHeight(size));
      int clearButColoured = 0;
      for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
          const Rgba8 p = image.GetPixel(x, y);
          // Colour left in a fully clear pixel is invisible here, but it can bleed into the edges
          // once the picture is scaled with filtering.
          if (p.a == 0 && (p.r || p.g || p.b)) ++clearButColoured;
        }
      EXPECT_EQ(clearButColoured, 0);
    }
  }
}

TEST(TextRasterizer, BoldIsWiderThanRegular) {
  TextRasterizer text;
  EXPECT_GT(text.MeasureText("Settings", 20, FontStyle::Bold).width, text.MeasureText("Settings", 20).width);
}

// Every size and every rasterizer draws from one face per font file: switching sizes back and
// forth, and a rasterizer gone while another still uses the face, change nothing drawn.
TEST(TextRasterizer, SizesAndRasterizersSharingAFaceDrawAsIfAlone) {
  struct Drawn {
    TextSize size;
    int lineHeight;
    std::vector<uint8_t> pixels;
  };
  // The picture mixes text and an emoji, so both font files are in use, while the measure covers
  // the word alone.
  auto draw = [](TextRasterizer& text, int pointSize) {
    Image image = text.RenderText(std::string("Wave ") + kApple, pointSize, Color{1, 1, 1, 1});
    return Drawn{text.MeasureText("Wave", pointSize), text.LineHeight(pointSize),
                 image.Bytes()};
  };
  // The references: a new rasterizer for each size, gone before the next is made, so neither has
  // switched sizes.
  std::map<int, Drawn> alone;
  for (int pointSize : {12, 30}) {
    TextRasterizer text;
    alone.emplace(pointSize, draw(text, pointSize));
  }
  // If both sizes measured the same, a face left at the wrong size would go unnoticed below.
  ASSERT_NE(alone[12].size, alone[30].size);
  auto first = std::make_unique<TextRasterizer>();
  TextRasterizer second;
  // Going back to 12 after 30 shows whether a face keeps the size it was last used at. Within a
  // size the two rasterizers take turns on the shared face.
  for (int pointSize : {12, 30, 12}) {
    for (TextRasterizer* text : {first.get(), &second}) {
      const Drawn drawn = draw(*text, pointSize);
      EXPECT_EQ(drawn.size, alone[pointSize].size) << pointSize;
      EXPECT_EQ(drawn.lineHeight, alone[pointSize].lineHeight) << pointSize;
      // Compared with == inside EXPECT_TRUE, so that a failure does not print the pixel bytes.
      EXPECT_TRUE(drawn.pixels == alone[pointSize].pixels) << pointSize;
    }
  }
  // The second rasterizer must go on drawing after the first has let go of the shared face, and at
  // 30, though it last drew at 12.
  first.reset();
  const Drawn after = draw(second, 30);
  EXPECT_EQ(after.size, alone[30].size);
  EXPECT_TRUE(after.pixels == alone[30].pixels);
  const Image apple = second.RenderEmoji(kApple);
  EXPECT_EQ(apple.Width(), 136);
  EXPECT_TRUE(second.RenderEmoji(kApple).Bytes() == apple.Bytes());
}

TEST(TextRasterizer, MissingFontIsLoggedOnceWithItsPathAndRendersNothing) {
  FontPaths paths;
  paths.regular = "/nonexistent/fonts/Text.ttf";
  paths.emoji = "/nonexistent/fonts/Emoji.ttf";
  // Capturing starts before the rasterizer exists, so an error counts whether it comes on
  // construction or on first use. Five calls below need a missing font, yet two errors are
  // expected, one per file.
  LogCapture log;
  TextRasterizer text(paths);
  EXPECT_TRUE(text.RenderText("abc", 20, Color{1, 1, 1, 1}).Empty());
  EXPECT_TRUE(text.RenderText("abc", 20, Color{1, 1, 1, 1}).Empty());
  EXPECT_EQ(text.MeasureText("abc", 20), TextSize{});
  EXPECT_TRUE(text.RenderEmoji(kApple).Empty());
  EXPECT_TRUE(text.RenderEmoji(kApple).Empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/fonts/Text.ttf"));
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/fonts/Emoji.ttf"));
  // The bold path kept its default, so one missing font must not disable the others.
  EXPECT_FALSE(text.RenderText("bold still works", 20, Color{1, 1, 1, 1}, FontStyle::Bold).Empty());
}

// The widths and heights labels have always been laid out with: kerned text, a row of emoji
// (whose pictures are a pixel wider than their advance, so neighbours overlap now and then), text
// and emoji side by side with the emoji scaled to the line, and line heights rounded up from the
// font's whole extent.
TEST(TextRasterizer, MeasuresAsLabelsHaveAlwaysBeenLaidOut) {
  struct Case {
    std::string utf8;
    int pointSize;
    FontStyle style;
    TextSize size;
  };
  const std::string apple = kApple;
  const Case cases[] = {
      {"AV To WA Ty LT", 24, FontStyle::Regular, {191, 28}},
      {"AV To WA Ty LT", 36, FontStyle::Bold, {322, 42}},
      {"AV", 36, FontStyle::Regular, {50, 42}},
      {"ffi fl " + apple + apple + " x", 24, FontStyle::Regular, {135, 28}},
      {"ffi fl " + apple + apple + " x", 24, FontStyle::Bold, {145, 28}},
      {std::string("Hi ") + kHeart + " x", 30, FontStyle::Regular, {106, 35}},
      {apple, 13, FontStyle::Regular, {17, 16}},
      {apple, 28, FontStyle::Regular, {35, 33}},
      {"x\xE4\xB8\x80y", 36, FontStyle::Regular, {64, 42}},
  };
  TextRasterizer text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8 + " at " + std::to_string(c.pointSize));
    EXPECT_EQ(text.MeasureText(c.utf8, c.pointSize, c.style), c.size);
    const Image image = text.RenderText(c.utf8, c.pointSize, Color{0.2f, 0.4f, 0.6f, 1.0f}, c.style);
    EXPECT_EQ((TextSize{image.Width(), image.Height()}), c.size);
  }
  // These pairs tell rounding up from rounding to the nearest: 120 points give at most 140 pixels,
  // so 7 points give at most 8.17, and 9 can come only from rounding up.
  for (auto [pointSize, height] : {std::pair{7, 9}, {35, 41}, {49, 58}, {120, 140}}) {
    EXPECT_EQ(text.LineHeight(pointSize), height) << pointSize;
    EXPECT_EQ(text.LineHeight(pointSize, FontStyle::Bold), height) << pointSize;
  }
}

TEST(TextRasterizer, EmojiSequencesJoinIntoOneGlyphAndRowsOfEmojiStepByTheirAdvance) {
  TextRasterizer text;
  const std::string keycap = "1\xEF\xB8\x8F\xE2\x83\xA3";
  const std::string skinTone = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
  const std::string heartOnFire = "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5";
  for (const std::string& emoji : {std::string(kFamily), std::string(kFlag), std::string(kHeart), keycap, skinTone, heartOnFire}) {
    const Image image = text.RenderEmoji(emoji);
    EXPECT_EQ(image.Width(), 136) << emoji;
    EXPECT_EQ(image.Height(), 128) << emoji;
    int opaque = 0;
    // Byte 3 of each four is the alpha. The count matters because the missing glyph is nearly as
    // wide but empty, so the width alone would not prove that a picture was drawn.
    for (size_t i = 3; i < image.Bytes().size(); i += 4) opaque += image.Bytes()[i] > 200;
    EXPECT_GT(opaque, 4000) << emoji;
  }
  // The second apple adds 135 and the third 136. A step rounded once to 135 and reused would give
  // 406 for three.
  EXPECT_EQ(text.RenderEmoji(std::string(kApple) + kApple).Width(), 271);
  EXPECT_EQ(text.RenderEmoji(std::string(kApple) + kApple + kApple).Width(), 407);
}

// A character the font lacks takes the room of the font's missing glyph: the text font's box, and
// an empty picture as wide as the emoji font's.
TEST(TextRasterizer, ACharacterTheFontLacksDrawsTheMissingGlyph) {
  TextRasterizer text;
  const Image lacking = text.RenderText("\xE4\xB8\x80", 36, Color::white);
  EXPECT_EQ(text.MeasureText("\xE4\xB8\x80", 36), (TextSize{22, 42}));
  // Two different characters the font lacks must give the same bytes, since both fall back to one
  // glyph.
  EXPECT_TRUE(text.RenderText("\xE4\xB8\x81", 36, Color::white).Bytes() == lacking.Bytes());
  int opaque = 0;
  for (size_t i = 3; i < lacking.Bytes().size(); i += 4) opaque += lacking.Bytes()[i] == 255;
  EXPECT_GT(opaque, 50);
  const Image emoji = text.RenderEmoji("\xF0\x9F\xAB\xAF");
  EXPECT_EQ(emoji.Width(), 135);
  EXPECT_EQ(emoji.Height(), 128);
  for (size_t i = 3; i < emoji.Bytes().size(); i += 4) ASSERT_EQ(emoji.Bytes()[i], 0) << i;
}

TEST(TextRasterizer, AFileThatIsNoFontIsLoggedOnceWithItsPathAndRendersNothing) {
  testsupport::TempDataFolder folder{"not-a-font"};
  folder.Write("Text.ttf", "plain words, not a font");
  FontPaths paths;
  paths.regular = folder / "Text.ttf";
  LogCapture log;
  TextRasterizer text(paths);
  EXPECT_TRUE(text.RenderText("abc", 20, Color::white).Empty());
  EXPECT_EQ(text.MeasureText("abc", 20), TextSize{});
  EXPECT_EQ(text.LineHeight(20), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring((folder / "Text.ttf").string()));
  // Only the text font was replaced, so emoji still draw from theirs.
  EXPECT_FALSE(text.RenderEmoji(kApple).Empty());
}

class EmojiSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformConfig config;
    config.width = 200;
    config.height = 110;
    config.preferenceFolder = folder.path();
    // A fatal failure in SetUp skips the test body, so no test draws with a platform that did not
    // start.
    ASSERT_TRUE(platform.Init(config));
  }
  // Members are destroyed in reverse order, so the folder outlives the platform that was given it
  // for preferences.
  testsupport::TempDataFolder folder{"emoji-prefs"};
  HeadlessPlatform platform;
  TextRasterizer text;
};

TEST_F(EmojiSprites, AreRenderedOnceAndCachedByText) {
  EmojiTextures emoji(platform.Renderer(), text);
  Texture a = emoji.Get(kApple);
  // A separate string with the same bytes must find the same entry: the cache goes by content, not
  // by pointer.
  Texture b = emoji.Get(std::string(kApple));
  EXPECT_TRUE(a.Valid());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == emoji.Get(kHeart));
  EXPECT_EQ(emoji.CachedCount(), 2u);
}

TEST_F(EmojiSprites, AtTwoSizesMatchTheGoldenImage) {
  EmojiTextures emoji(platform.Renderer(), text);
  Renderer2D& r = platform.Renderer();
  r.Clear(Color{0.9f, 0.9f, 0.85f, 1.0f});
  // 34x32 is a quarter of the 136x128 picture and 102x96 three quarters, so the apple keeps its
  // proportions at both sizes.
  r.DrawTexture(emoji.Get(kApple), {}, {5.0f, 5.0f, 34.0f, 32.0f});
  r.DrawTexture(emoji.Get(kApple), {}, {45.0f, 5.0f, 102.0f, 96.0f});
  r.DrawTexture(emoji.Get(kHeart), {}, {150.0f, 5.0f, 34.0f, 32.0f});
  r.DrawTexture(emoji.Get(kFamily), {}, {150.0f, 50.0f, 45.0f, 42.0f});
  Image frame = r.ReadPixels();
  // Columns 45 to 146 hold the large apple and 5 to 38 the small one. These counts need no stored
  // picture, so they catch missing colour by themselves.
  EXPECT_GT(RedPixels(frame, 45, 147), 2000);
  EXPECT_GT(RedPixels(frame, 5, 39), 150);
  testsupport::ExpectMatchesGolden(frame, "emoji_two_sizes", GoldenTolerance{});
}

TEST_F(EmojiSprites, MissingEmojiFontGivesAnInvalidSpriteAndOneError) {
  FontPaths paths;
  paths.emoji = "/nonexistent/Emoji.ttf";
  TextRasterizer noEmoji(paths);
  // Capturing starts after the rasterizer is built and still sees the font error, so the font is
  // opened at the first Get, not on construction.
  LogCapture log;
  EmojiTextures emoji(platform.Renderer(), noEmoji);
  EXPECT_FALSE(emoji.Get(kApple).Valid());
  EXPECT_FALSE(emoji.Get(kApple).Valid());
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/Emoji.ttf"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // the font, then the sprite; the second Get is cached
}

}  // namespace
}  // namespace engine
