/*
 * Checks the RGBA image class: PNG loading and saving, pixel access, resizing and blending,
 * followed by image comparison and the golden reference check. Resizing and blending are measured
 * against plain pixel-by-pixel versions kept here, which serve as the definition of the right
 * result. File tests write into a scratch folder, and those that expect a failure also look for
 * the path in the captured log. The golden tests walk a reference through its states: missing,
 * written, matching and differing.
 */
#include "engine/platform/Image.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/GoldenImage.h"
#include "engine/platform/ImageComparison.h"
#include "support/Golden.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// The folder is shared and not emptied, so tests need file names of their own; a file left from an
// earlier run is simply overwritten.
std::filesystem::path Scratch(const std::string& name) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "image_test";
  std::filesystem::create_directories(dir);
  return dir / name;
}

// Width and height differ and the channels change along different axes, so swapped axes or
// channels show up. The largest values are 180, 200, 255 and 200, so none of the casts wraps.
// Alpha runs from 40 to 200 and is nowhere opaque.
Image Gradient() {
  Image image(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      image.SetPixel(x, y, {uint8_t(x * 30), uint8_t(y * 50), uint8_t(255 - x * 10), uint8_t(40 + y * 40)});
  return image;
}

TEST(Image, PngRoundTripKeepsEveryByteIncludingAlpha) {
  const Image original = Gradient();
  ASSERT_TRUE(original.SavePng(Scratch("gradient.png")));
  std::optional<Image> loaded = Image::LoadPng(Scratch("gradient.png"));
  // The size and byte checks below dereference the image, so a failed load has to end the test
  // here.
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width(), 7);
  EXPECT_EQ(loaded->Height(), 5);
  // Every pixel is partly transparent, so a round trip that multiplied colour by alpha and divided
  // again would risk losing low bits.
  EXPECT_EQ(loaded->Bytes(), original.Bytes());
}

TEST(Image, LoadFailureNamesThePath) {
  // Created before the load, so the message is logged while the capture exists.
  LogCapture log;
  EXPECT_FALSE(Image::LoadPng("/nonexistent/sprite.png"));
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/sprite.png"));
}

// Small files of every PNG layout, written by hand; each reads as 8-bit RGBA rows.
struct PngLayout {
  const char* name;
  // The literals carry the sv suffix, which keeps their full length; built from a plain pointer,
  // the view would end at the first zero byte.
  std::string_view bytes;
  int width;
  int height;
  // Row by row from the top left, width * height entries.
  std::vector<Rgba8> pixels;
};

class PngLayouts : public ::testing::TestWithParam<PngLayout> {};

TEST_P(PngLayouts, ReadAsRgba) {
  const PngLayout& layout = GetParam();
  const auto path = Scratch(std::string(layout.name) + ".png");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. Binary mode keeps the bytes unchanged.
  std::ofstream(path, std::ios::binary).write(layout.bytes.data(), static_cast<std::streamsize>(layout.bytes.size()));
  std::optional<Image> image = Image::LoadPng(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width(), layout.width);
  ASSERT_EQ(image->Height(), layout.height);
  // Turns the running index into a column and a row: in a picture 2 wide, i = 3 is column 1 of row
  // 1.
  for (int i = 0; i < layout.width * layout.height; ++i)
    EXPECT_EQ(image->GetPixel(i % layout.width, i / layout.width), layout.pixels[i]) << "pixel " << i;
}

using namespace std::string_view_literals;
INSTANTIATE_TEST_SUITE_P(
    Files, PngLayouts,
    ::testing::Values(
        // Two palette entries, the second half transparent through the transparency chunk.
        PngLayout{"palette",
                  "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x03"
                  "\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\xff\x00\x00\x00\xff\x00\xd2\x87\xef\x71"
                  "\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x80\x08\x0f\xb3\x6a\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63"
                  "\x60\x60\x04\x00\x00\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
                  2, 1, {{255, 0, 0, 255}, {0, 255, 0, 128}}},
        PngLayout{"grey",
                  "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x00"
                  "\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x38\x01\x00\x00\xcb\x00"
                  "\xc9\x69\xc8\xc3\x6c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
                  2, 1, {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        PngLayout{"grey_alpha",
                  "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x04"
                  "\x00\x00\x00\x5e\x2b\xb7\x01\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xe0\x12\xf9\xf5\x1f\x00\x03"
                  "\x5c\x02\x18\xc5\x9c\x91\x8e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
                  2, 1, {{10, 10, 10, 20}, {250, 250, 250, 255}}},
        // 16 bits a channel, no colour space chunk: scaled down as it stands, not as linear light.
        PngLayout{"rgba16",
                  "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x10\x06"
                  "\x00\x00\x00\xa4\xb2\xa3\xc9\x00\x00\x00\x17\x49\x44\x41\x54\x78\x9c\x63\xf8\xff\x9f\x81\xa1\xa1\x01"
                  "\x44\x0a\x08\xfc\xff\xef\xe0\x00\x00\x45\xc8\x07\x9b\x31\xc9\x2e\xa2\x00\x00\x00\x00\x49\x45\x4e\x44"
                  "\xae\x42\x60\x82"sv,
                  2, 1, {{255, 0, 128, 255}, {0, 16, 255, 64}}},
        // RGB without alpha, interlaced: each pixel arrives in another pass.
        PngLayout{"interlaced",
                  "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x02"
                  "\x00\x00\x01\x8a\xd3\xaa\xe5\x00\x00\x00\x17\x49\x44\x41\x54\x78\x9c\x63\x60\x64\x62\x66\x60\x61\x65"
                  "\x63\x60\xe7\xe0\xe4\xe2\xe6\x01\x00\x01\x96\x00\x4f\x90\xb4\xab\x70\x00\x00\x00\x00\x49\x45\x4e\x44"
                  "\xae\x42\x60\x82"sv,
                  2, 2, {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}}),
    [](const ::testing::TestParamInfo<PngLayout>& info) { return std::string(info.param.name); });

// Covers a file that starts correctly but breaks off, one of another format and one with no bytes
// at all. Each must give no image and a log entry with its path.
TEST(Image, BrokenFilesAreRefusedWithTheirPath) {
  const Image original = Gradient();
  ASSERT_TRUE(original.SavePng(Scratch("whole.png")));
  std::ifstream in(Scratch("whole.png"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::pair<const char*, std::string> broken[] = {
      {"truncated.png", bytes.substr(0, bytes.size() / 2)},
      {"not_png.png", "GIF89a and the rest of some other picture"},
      {"empty.png", ""},
  };
  for (const auto& [name, content] : broken) {
    // Written and closed in one statement, so the load below sees the whole content.
    std::ofstream(Scratch(name), std::ios::binary) << content;
    LogCapture log;
    EXPECT_FALSE(Image::LoadPng(Scratch(name))) << name;
    EXPECT_TRUE(log.ContainsSubstring(Scratch(name).string())) << name;
  }
}

// Saving does not create missing folders: it returns false and logs the path.
TEST(Image, SavingIntoAMissingFolderFailsWithItsPath) {
  LogCapture log;
  EXPECT_FALSE(Gradient().SavePng("/nonexistent/folder/shot.png"));
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/folder/shot.png"));
}

TEST(Image, OutOfRangeAccessIsHarmless) {
  Image image(2, 2, {1, 2, 3, 4});
  // One step left of the first column; the next write is one step right of the last. Neither may
  // touch memory or spill into a neighbouring row.
  image.SetPixel(-1, 0, {9, 9, 9, 9});
  image.SetPixel(2, 1, {9, 9, 9, 9});
  // Reading outside gives a default pixel instead of failing.
  EXPECT_EQ(image.GetPixel(5, 5), Rgba8{});
  // The last pixel still holds the fill colour after both refused writes.
  EXPECT_EQ(image.GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));
}

TEST(Image, ResizeKeepsFlatAreasAndIsExactAtOneToOne) {
  const Image g = Gradient();
  // At the same size each sample falls exactly on a source pixel, (x + 0.5) * 1 - 0.5 = x, so
  // nothing is mixed and the bytes must be identical.
  EXPECT_EQ(g.Resized(7, 5).Bytes(), g.Bytes());
  Image flat(4, 4, {200, 100, 50, 255});
  Image big = flat.Resized(10, 9);
  // Opposite corners are checked because sampling there is closest to running past the picture's
  // edge.
  EXPECT_EQ(big.GetPixel(0, 0), (Rgba8{200, 100, 50, 255}));
  EXPECT_EQ(big.GetPixel(9, 8), (Rgba8{200, 100, 50, 255}));
}

// The bilinear resize done the long way for every pixel, as it was first written.
Image ResizedPixelByPixel(const Image& from, int width, int height) {
  auto lerp = [](Rgba8 a, Rgba8 b, float t) {
    // Rounds to the nearest value, with halves away from zero. The difference q - p is taken as
    // int, so it may be negative.
    auto one = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::lround(p + (q - p) * t)); };
    return Rgba8{one(a.r, b.r), one(a.g, b.g), one(a.b, b.b), one(a.a, b.a)};
  };
  Image out(width, height);
  // Source pixels per output pixel, below 1 when enlarging and above 1 when shrinking.
  const float sx = static_cast<float>(from.Width()) / width, sy = static_cast<float>(from.Height()) / height;
  for (int y = 0; y < height; ++y) {
    // Maps the centre of an output row to source rows. Going from 7 rows to 14, sy is 0.5: row 0
    // gives -0.25 and is clamped to 0, while row 2 gives 0.75, three quarters of the way from
    // source row 0 to row 1.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(from.Height() - 1));
    // The lower row stops at the last one, so at the bottom edge that row is mixed with itself.
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, from.Height() - 1);
    for (int x = 0; x < width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(from.Width() - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, from.Width() - 1);
      // Mixes along x first and rounds to 8 bits, then along y. The rounding in between is part of
      // the expected result, so a version that mixes in another order or rounds once can differ by
      // a step.
      const Rgba8 top = lerp(from.GetPixel(x0, y0), from.GetPixel(x1, y0), fx - x0);
      const Rgba8 bottom = lerp(from.GetPixel(x0, y1), from.GetPixel(x1, y1), fx - x0);
      out.SetPixel(x, y, lerp(top, bottom, fy - y0));
    }
  }
  return out;
}

// Up, down (halving lands samples half way between pixels, where rounding decides), unevenly and
// to single rows and columns, on a picture whose neighbours differ by odd and even steps.
TEST(Image, ResizeGivesTheBilinearPixelsOfTheLongWay) {
  // Red and green stay within 0 to 255, blue is wrapped on purpose, and alpha jumps between 255 on
  // odd columns and a value set by the row on even ones.
  Image picture(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      picture.SetPixel(x, y, {uint8_t(x * 29 + y * 3), uint8_t(255 - x * 17 - y * 11), uint8_t((x * y * 37) & 255),
                              uint8_t(x % 2 ? 255 : y * 40)});
  // Beyond plain enlarging and shrinking, a side of 1 makes a single sample from the middle of the
  // picture, and {3, 7} and {9, 1} keep one side at its own size.
  const std::pair<int, int> sizes[] = {{18, 14}, {4, 3}, {3, 7}, {13, 5}, {1, 1}, {9, 1}, {1, 20}, {27, 30}};
  for (auto [w, h] : sizes) EXPECT_EQ(picture.Resized(w, h).Bytes(), ResizedPixelByPixel(picture, w, h).Bytes()) << w << "x" << h;
  // An emoji's bitmap of noise, to the sizes of lines of text and larger.
  Image emoji(136, 128);
  // A fixed start value makes the noise the same on each run, so a failure can be repeated.
  uint32_t state = 12345;
  // Unsigned overflow wraps by definition, and the top 8 bits of the state become the byte.
  for (uint8_t& byte : emoji.Bytes()) byte = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
  // 136x128 to 34x32 is an exact factor of 4: the first column is read at 0.5 * 4 - 0.5 = 1.5,
  // midway between two pixels, where rounding decides.
  for (auto [w, h] : {std::pair{34, 32}, std::pair{50, 47}, std::pair{200, 190}})
    EXPECT_EQ(emoji.Resized(w, h).Bytes(), ResizedPixelByPixel(emoji, w, h).Bytes()) << w << "x" << h;
}

TEST(Image, AFilledPictureHoldsItsColourInEveryPixel) {
  // A single pixel, a small odd size and a larger one, so a fill that works in blocks would also
  // have to get its remainder right.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{64, 33}}) {
    const Image image(w, h, {1, 2, 3, 4});
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(image.GetPixel(x, y), (Rgba8{1, 2, 3, 4})) << x << "," << y;
  }
}

// The tint is multiplied into the source before blending, so white under this tint becomes red
// with alpha 128. Over opaque blue that leaves about 128 of red and 127 of blue, and the result
// stays opaque.
TEST(Image, BlendIsSourceOverWithTint) {
  Image dst(1, 1, {0, 0, 255, 255});
  Image src(1, 1, {255, 255, 255, 255});
  dst.Blend(src, 0, 0, {255, 0, 0, 128});  // half-transparent red
  Rgba8 p = dst.GetPixel(0, 0);
  // Allows one step either way, as this test is about the formula; the exact rounding is pinned
  // down by the comparisons further below.
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 127, 1);
  EXPECT_EQ(p.a, 255);
  // Made without a colour, this picture starts out fully clear.
  Image clear(1, 1);
  clear.Blend(Image(1, 1, {10, 20, 30, 100}), 0, 0);
  EXPECT_EQ(clear.GetPixel(0, 0), (Rgba8{10, 20, 30, 100}));  // onto nothing, the source as it is
}

// Source-over done the long way for every pixel, as the blend was first written.
Rgba8 SourceOver(Rgba8 d, Rgba8 s, Rgba8 tint) {
  // Integer multiplication of two channel values, rounded to the nearest: 200 * 128 gives (25600 +
  // 127) / 255 = 100. A factor of 255 leaves the value as it is.
  auto scale = [](int v, int f) { return static_cast<uint8_t>((v * f + 127) / 255); };
  s = {scale(s.r, tint.r), scale(s.g, tint.g), scale(s.b, tint.b), scale(s.a, tint.a)};
  // Combined alpha: what the source covers plus what still shows through from the target. Two
  // alphas of 100 give about 0.392 + 0.392 * 0.608 = 0.63, stored as 161.
  const float sa = s.a / 255.0f, da = d.a / 255.0f, outA = sa + da * (1.0f - sa);
  // With both pixels clear there is nothing to divide by, so the target keeps its bytes, hidden
  // colour included.
  if (outA <= 0.0f) return d;
  // Colours are weighted by their alphas and divided by the combined alpha, because pixels store
  // colour that is not multiplied by alpha.
  auto channel = [&](int sc, int dc) {
    return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1.0f - sa)) / outA));
  };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), static_cast<uint8_t>(std::lround(outA * 255))};
}

// Text is put together on clear pictures from glyphs that are mostly clear or opaque, so the blend
// takes those pixels apart from the rest; every kind of pair and a source hanging over each edge
// must still come out as the full blend gives it.
TEST(Image, BlendMatchesTheFullSourceOverOnEveryAlphaAndAtTheEdges) {
  // Both extremes, their direct neighbours and one middle value. Source alpha follows the column
  // and target alpha the row, so at offset 0 all 25 pairs occur.
  const uint8_t alphas[] = {0, 1, 100, 254, 255};
  Image src(5, 5), dst(5, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      src.SetPixel(x, y, {uint8_t(40 * x + 3), uint8_t(50 * y + 7), 200, alphas[x]});
      dst.SetPixel(x, y, {90, uint8_t(30 * x), uint8_t(60 * y), alphas[y]});
    }
  // White leaves the source unchanged, the second tint alters colour only, and the third also
  // turns an opaque source into alpha 128.
  for (Rgba8 tint : {Rgba8{255, 255, 255, 255}, Rgba8{58, 46, 34, 255}, Rgba8{255, 255, 255, 128}})
    for (int offset : {-3, 0, 2}) {
      Image blended = dst;
      // x and y shift in opposite directions, so over the offsets the source hangs over all four
      // edges. Offset 2 leaves a 3x3 overlap at the top right, and -3 a 2x2 one at the bottom
      // left.
      blended.Blend(src, offset, -offset, tint);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
          // The source pixel for (x, y) is (x - offset, y + offset). Where that lies outside the
          // source, the target must stay untouched.
          const bool covered = x - offset >= 0 && x - offset < 5 && y + offset >= 0 && y + offset < 5;
          // Reads from dst, which still holds the pixels from before the blend.
          const Rgba8 want = covered ? SourceOver(dst.GetPixel(x, y), src.GetPixel(x - offset, y + offset), tint)
                                     : dst.GetPixel(x, y);
          EXPECT_EQ(blended.GetPixel(x, y), want) << "pixel " << x << "," << y << " offset " << offset;
        }
    }
}

// Every pair of source and target alphas, under a white and a coloured tint, with colours that
// differ from pixel to pixel.
TEST(Image, BlendMatchesTheFullSourceOverForEveryPairOfAlphas) {
  // The column is the source alpha and the row the target alpha, so 256x256 pixels hold each of
  // the 65536 pairs once.
  Image src(256, 256), dst(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // The casts wrap the colour values, which keeps neighbouring pixels different without
      // affecting the alphas.
      src.SetPixel(x, y, {uint8_t(x * 7 + y), uint8_t(255 - y), uint8_t(x ^ y), uint8_t(x)});
      dst.SetPixel(x, y, {uint8_t(y * 3 + x), uint8_t(x * 5), uint8_t(200 - x / 2), uint8_t(y)});
    }
  // The second tint also lowers alpha, so a source alpha of 255 enters the blend as 200.
  for (Rgba8 tint : {Rgba8{255, 255, 255, 255}, Rgba8{58, 46, 34, 200}}) {
    Image blended = dst;
    blended.Blend(src, 0, 0, tint);
    int mismatches = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const Rgba8 want = SourceOver(dst.GetPixel(x, y), src.GetPixel(x, y), tint);
        // The counter goes up only for a wrong pixel, and only the first five are reported, so a
        // broken blend does not print thousands of lines.
        if (blended.GetPixel(x, y) != want && ++mismatches <= 5) ADD_FAILURE() << "source alpha " << x << ", target alpha " << y;
      }
  }
}

struct CompareCase {
  std::string name;
  int changedPixels;
  // Added to the green channel of each changed pixel; it must stay at 155 or below, since the base
  // value is 100 and the sum is cut to 8 bits.
  int by;
  int tolerance;
  // Expected part of the 100 pixels that counts as different: 5 pixels beyond the tolerance give
  // 0.05.
  double share;
  // Expected largest difference in a channel, counted even when it is within the tolerance.
  int max;
};

class ImageCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ImageCompare, CountsPixelsBeyondTheTolerance) {
  const CompareCase& c = GetParam();
  Image expected(10, 10, {100, 100, 100, 255});
  Image actual = expected;
  // Changes pixels along the first row only, so a case can have at most 10; writes past that would
  // be ignored.
  for (int i = 0; i < c.changedPixels; ++i) actual.SetPixel(i, 0, {100, uint8_t(100 + c.by), 100, 255});
  ImageDifference d = CompareImages(actual, expected, c.tolerance);
  EXPECT_TRUE(d.sameSize);
  // A difference equal to the tolerance does not count: 2 under tolerance 2 gives a share of 0,
  // while 3 gives 0.05.
  EXPECT_DOUBLE_EQ(d.differingShare, c.share);
  EXPECT_EQ(d.maxChannelDifference, c.max);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageCompare,
                         ::testing::Values(CompareCase{"Identical", 0, 0, 0, 0.0, 0},
                                           CompareCase{"WithinTolerance", 5, 2, 2, 0.0, 2},
                                           CompareCase{"BeyondTolerance", 5, 3, 2, 0.05, 3},
                                           CompareCase{"StrictTolerance", 1, 1, 0, 0.01, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(ImageCompare, DifferentSizesNeverMatch) {
  // Tolerance 255 would accept any channel value, so the size alone decides here.
  ImageDifference d = CompareImages(Image(2, 2), Image(2, 3), 255);
  EXPECT_FALSE(d.sameSize);
  EXPECT_DOUBLE_EQ(d.differingShare, 1.0);
}

// Gives the golden tests a folder object of their own and a reference path in it where no file
// exists at first.
class GoldenImageCheck : public ::testing::Test {
 protected:
  testsupport::TempDataFolder folder{"golden-check"};
  // Initialised from folder, so it must stay declared after it.
  const std::filesystem::path reference = folder / "ref.png";
};

TEST_F(GoldenImageCheck, AMissingReferenceFailsAndLeavesTheActualImageToLookAt) {
  GoldenResult r = GoldenImage::Check(Gradient(), reference);
  EXPECT_FALSE(r.passed);
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.message.find("there is no reference image"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("UPDATE_GOLDEN=1"), std::string::npos) << r.message;
  // A plain check must not create the reference itself, or the next run would pass without anyone
  // having looked at the picture.
  EXPECT_FALSE(std::filesystem::exists(reference));
  EXPECT_TRUE(std::filesystem::exists(folder / "ref.actual.png"));
}

// Update mode writes when the reference is missing and when it differs, and each write is
// confirmed by a plain check. When the picture already matches, nothing is written.
TEST_F(GoldenImageCheck, UpdatingWritesAMissingOrDifferentReference) {
  GoldenResult created = GoldenImage::Check(Gradient(), reference, {}, GoldenMode::Update);
  EXPECT_TRUE(created.passed);
  EXPECT_TRUE(created.written);
  EXPECT_TRUE(GoldenImage::Check(Gradient(), reference).passed);

  Image changed = Gradient();
  changed.SetPixel(3, 3, {255, 0, 255, 255});
  EXPECT_TRUE(GoldenImage::Check(changed, reference, {}, GoldenMode::Update).written);
  EXPECT_TRUE(GoldenImage::Check(changed, reference).passed);
  EXPECT_FALSE(GoldenImage::Check(changed, reference, {}, GoldenMode::Update).written) << "a match is left alone";
}

TEST_F(GoldenImageCheck, MismatchFailsAndWritesTheActualBesideIt) {
  // Sets up the reference first; ASSERT ends the test if that fails, as the rest would only test a
  // missing file.
  ASSERT_TRUE(GoldenImage::Check(Gradient(), reference, {}, GoldenMode::Update).written);
  Image changed = Gradient();
  changed.SetPixel(3, 3, {255, 0, 255, 255});
  // Tolerance 2 with a share of 0 allows no pixel to be off by more than 2. The changed pixel was
  // (90, 150, 225, 160) and is far beyond that.
  GoldenResult r = GoldenImage::Check(changed, reference, {2, 0.0});
  EXPECT_FALSE(r.passed);
  EXPECT_NE(r.message.find("ref.actual.png"), std::string::npos) << r.message;
  std::optional<Image> written = Image::LoadPng(folder / "ref.actual.png");
  ASSERT_TRUE(written);
  // The file beside the reference must hold the picture that was checked, not the reference or a
  // marked-up difference.
  EXPECT_EQ(written->Bytes(), changed.Bytes());

  // One pixel in 35 is within an allowed share of 5%; the stale actual image goes away.
  EXPECT_TRUE(GoldenImage::Check(changed, reference, {2, 0.05}).passed);
  EXPECT_FALSE(std::filesystem::exists(folder / "ref.actual.png"));
}

// The switch is the environment variable and nothing else: without it a missing reference fails.
TEST_F(GoldenImageCheck, TheTestsWriteReferencesOnlyWhenAskedTo) {
  const char* before = std::getenv("UPDATE_GOLDEN");
  // Copied into a string, because the pointer from getenv may no longer be valid once the
  // environment is changed.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ::unsetenv("UPDATE_GOLDEN");
  // Catches the failure that the helper reports and passes only if its text contains the given
  // words; without this wrapper the expected failure would fail the test.
  EXPECT_NONFATAL_FAILURE(testsupport::ExpectMatchesReference(Gradient(), reference), "there is no reference image");
  EXPECT_FALSE(std::filesystem::exists(reference));
  ::setenv("UPDATE_GOLDEN", "1", 1);
  // With the variable set to 1, the same call writes the reference and reports no failure.
  testsupport::ExpectMatchesReference(Gradient(), reference);
  // The environment belongs to the whole process, so the earlier state is put back for later
  // tests, including the case where the variable was not set.
  if (saved)
    ::setenv("UPDATE_GOLDEN", saved->c_str(), 1);
  else
    ::unsetenv("UPDATE_GOLDEN");
  EXPECT_TRUE(std::filesystem::exists(reference));
}

}  // namespace
}  // namespace engine
