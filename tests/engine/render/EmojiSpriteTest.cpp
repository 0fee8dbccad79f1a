#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine::test {
namespace {

// Bounding box of the pixels that differ from the background.
PixelRect Drawn(const Image& f, int x0, int y0, int x1, int y1) {
  int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (ChannelDistance(f.GetPixel(x, y), kBackground) > 8) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

TEST_F(RenderTest, ColourEmojiAtTwoSizesMatchItsGoldenImage) {
  Ref<Sprite> smile = Sprite::FromEmoji("😀");
  ASSERT_TRUE(smile->HasPixels());
  EXPECT_NEAR(smile->size().y, 1.0f, 0.01f);  // one unit tall at scale 1
  Place("large", smile, {0.0f, 1.2f, 0})->transform()->setLocalScale({2, 2, 1});
  Place("small", smile, {-1.0f, -1.5f, 0});
  Place("heart", Sprite::FromEmoji("❤️"), {1.0f, -1.5f, 0});
  const Image f = Frame();
  testsupport::ExpectMatchesGolden(f, "emoji_two_sizes");

  // The large copy covers twice the pixels of the small one each way, and keeps its colour.
  const PixelRect large = Drawn(f, 0, 0, kWidth, 120);
  const PixelRect small = Drawn(f, 0, 120, 80, kHeight);
  EXPECT_NEAR(large.height, 2 * small.height, 3);
  EXPECT_NEAR(large.width, 2 * small.width, 3);
  EXPECT_NEAR(small.height, 40, 6);
  const Rgba8 face = f.GetPixel(large.x + large.width / 2, large.y + large.height / 4);
  EXPECT_GT(face.r, 200);  // the yellow face, not a black-and-white glyph
  EXPECT_GT(face.g, 150);
  EXPECT_LT(face.b, 100);
  const Rgba8 heart = PixelAt(f, {1.0f, -1.45f, 0});
  EXPECT_GT(heart.r, 180);
  EXPECT_LT(heart.g, 80);
}

TEST_F(RenderTest, EmojiSpritesAreCachedByText) {
  EXPECT_TRUE(Sprite::FromEmoji("🍎") == Sprite::FromEmoji("🍎"));
  EXPECT_FALSE(Sprite::FromEmoji("🍎") == Sprite::FromEmoji("🍐"));
  EXPECT_EQ(Sprite::FromEmoji("🍎")->emoji(), "🍎");
}

// A level's pictures can be made ahead, in frames with time to spare: an emoji asset in two
// parts (its sizes, then its picture), and it is the very picture its first show would draw.
TEST_F(RenderTest, AnEmojiAssetMadeAheadInTwoPartsIsWhatItsFirstShowDraws) {
  auto asset = [] {
    auto sprite = MakeObject<Sprite>();
    sprite->setEmoji("🦊");
    sprite->OnLoaded();
    return sprite;
  };
  const auto ahead = asset(), shown = asset();
  EXPECT_TRUE(ahead->DecodeIfDue());
  EXPECT_TRUE(ahead->DecodeIfDue());
  EXPECT_FALSE(ahead->DecodeIfDue()) << "nothing is left once the picture is made";
  ASSERT_TRUE(shown->HasPixels());
  EXPECT_FALSE(shown->DecodeIfDue());
  ASSERT_TRUE(ahead->image() && shown->image());
  EXPECT_EQ(ahead->image()->Width(), 136);
  EXPECT_TRUE(ahead->image()->Bytes() == shown->image()->Bytes());
}

}  // namespace
}  // namespace engine::test
