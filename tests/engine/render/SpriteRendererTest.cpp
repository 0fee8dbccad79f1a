#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

namespace engine::test {
namespace {

constexpr Rgba8 kRed{220, 40, 40, 255};
constexpr Rgba8 kGreen{40, 190, 70, 255};
constexpr Rgba8 kBlue{40, 80, 220, 255};

// Four coloured quadrants (red top-left, green top-right, blue bottom-left, white bottom-right),
// so turns and mirrors show.
Image Quadrants() {
  Image image(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      image.SetPixel(x, y, y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : Rgba8{250, 250, 250, 255}));
  return image;
}

class SpriteScene : public RenderTest {
 protected:
  // Red (order 1), then green (order 0, made later) and blue (order 1, made after red) over
  // one spot; a quadrant sprite turned, one mirrored, one scaled up, and a hidden pair.
  void Build() {
    red = Place("red", Ref<Sprite>(Square(kRed).get()), {-0.5f, 1.5f, 0}, 1);
    green = Place("green", Ref<Sprite>(Square(kGreen).get()), {0.0f, 1.0f, 0}, 0);
    blue = Place("blue", Ref<Sprite>(Square(kBlue).get()), {0.3f, 1.8f, 0}, 1);
    auto quads = Sprite::Create(Quadrants(), "quadrants", 16.0f);
    owned.push_back(quads);
    turned = Place("turned", Ref<Sprite>(quads.get()), {-1.0f, -1.5f, 0});
    turned->transform()->setEulerAngles({0, 0, 90});
    mirrored = Place("mirrored", Ref<Sprite>(quads.get()), {1.0f, -1.5f, 0});
    mirrored->setFlipX(true);
    big = Place("big", Ref<Sprite>(quads.get()), {0.0f, -2.5f, 0}, -1);
    big->transform()->setLocalScale({3.0f, 0.5f, 1.0f});
    Place("disabled", Ref<Sprite>(Square(kRed).get()), {1.5f, 2.5f, 0}, 9)->setEnabled(false);
    Place("inactive", Ref<Sprite>(Square(kRed).get()), {-1.5f, 2.5f, 0}, 9)->gameObject()->SetActive(false);
  }
  SpriteRenderer *red = nullptr, *green = nullptr, *blue = nullptr;
  SpriteRenderer *turned = nullptr, *mirrored = nullptr, *big = nullptr;
};

TEST_F(SpriteScene, MatchesItsGoldenImage) {
  Build();
  testsupport::ExpectMatchesGolden(Frame(), "sprites_sorting_order");
}

// What the golden image must show, so that a wrong reference cannot pass unnoticed.
TEST_F(SpriteScene, OrderTiesTransformsAndSwitchesShowInThePixels) {
  Build();
  const Image f = Frame();
  struct Probe {
    Vector3 world;
    Rgba8 expected;
    const char* what;
  };
  const Probe probes[] = {
      {{-0.4f, 1.1f, 0}, kRed, "order 1 over order 0 made later"},
      {{-0.1f, 1.6f, 0}, kBlue, "tie: the later blue over red"},
      {{0.3f, 1.4f, 0}, kBlue, "order 1 over order 0 made earlier"},
      {{0.4f, 0.7f, 0}, kGreen, "green where no order-1 sprite covers it"},
      // Turned 90 degrees counter-clockwise: the red top-left quadrant is now bottom-left.
      {{-1.25f, -1.75f, 0}, kRed, "turned: red quadrant bottom-left"},
      {{-0.75f, -1.75f, 0}, kBlue, "turned: blue quadrant bottom-right"},
      {{0.75f, -1.25f, 0}, kGreen, "mirrored: green quadrant top-left"},
      {{-1.2f, -2.6f, 0}, kBlue, "scaled 3x wide, half tall: blue quadrant far left"},
      {{1.2f, -2.4f, 0}, kGreen, "scaled: green quadrant far right"},
      {{1.5f, 2.5f, 0}, kBackground, "a disabled renderer draws nothing"},
      {{-1.5f, 2.5f, 0}, kBackground, "an inactive object draws nothing"},
      {{1.9f, 0.0f, 0}, kBackground, "background"},
  };
  for (const Probe& p : probes) {
    const Rgba8 got = PixelAt(f, p.world);
    EXPECT_LE(ChannelDistance(got, p.expected), 2)
        << p.what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST_F(SpriteScene, ChangingTheOrderRestacks) {
  Build();
  green->setSortingOrder(6);  // as a dragged piece does
  const Image raised = Frame();
  EXPECT_LE(ChannelDistance(PixelAt(raised, {-0.4f, 1.1f, 0}), kGreen), 2);
  EXPECT_LE(ChannelDistance(PixelAt(raised, {0.3f, 1.4f, 0}), kGreen), 2);
  green->setSortingOrder(0);
  red->transform()->SetAsLastSibling();  // the tie now resolves the other way round
  const Image f = Frame();
  EXPECT_LE(ChannelDistance(PixelAt(f, {-0.1f, 1.6f, 0}), kRed), 2);
  EXPECT_LE(ChannelDistance(PixelAt(f, {-0.4f, 1.1f, 0}), kRed), 2);
}

TEST_F(RenderTest, ColourAndMaterialColourTintTheSprite) {
  auto* r = Place("white", Ref<Sprite>(Square({255, 255, 255, 255}).get()), {0, 0, 0});
  r->setColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_LE(ChannelDistance(PixelAt(Frame(), {0, 0, 0}), {255, 128, 0, 255}), 2);
  r->material()->SetColor("_Color", Color(0.0f, 1.0f, 1.0f, 0.5f));
  // (1, .5, 0) * (0, 1, 1) at alpha .5 over the background
  const Rgba8 expected{15, 81, 23, 255};
  EXPECT_LE(ChannelDistance(PixelAt(Frame(), {0, 0, 0}), expected), 2);
}

TEST_F(RenderTest, SizeFollowsSpritePixelsPerUnitAndWorldScale) {
  auto sprite = Sprite::Create(Image(30, 20, {255, 255, 255, 255}), "plate", 10.0f);
  auto* r = Place("plate", Ref<Sprite>(sprite.get()), {0, 0, 0});
  EXPECT_EQ(r->WorldSize(), Vector2(3.0f, 2.0f));
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->setLocalScale({0.5f, -2.0f, 1.0f});
  r->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(r->WorldSize(), Vector2(1.5f, 4.0f));
  r->setSprite(nullptr);
  EXPECT_EQ(r->WorldSize(), Vector2::zero);
}

TEST_F(RenderTest, PngSpritesAreCachedByPathAndAFailureIsLoggedOnce) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "render_sprites";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(Quadrants().SavePng(dir / "q.png"));
  Ref<Sprite> a = Sprite::Load((dir / "q.png").string());
  Ref<Sprite> b = Sprite::Load((dir / "." / "q.png").string());
  ASSERT_TRUE(a);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a->HasPixels());
  EXPECT_EQ(a->size(), Vector2(0.16f, 0.16f));
  EXPECT_EQ(a->TextureFor(platform.Renderer()), a->TextureFor(platform.Renderer()));

  LogCapture log;
  Ref<Sprite> missing = Sprite::Load((dir / "none.png").string());
  Sprite::Load((dir / "none.png").string());
  EXPECT_FALSE(missing->HasPixels());
  EXPECT_FALSE(missing->TextureFor(platform.Renderer()).Valid());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("none.png"));

  Sprite::ClearCache();
  EXPECT_TRUE(a == nullptr);  // cleared sprites read as destroyed
}

// Once drawn, a sprite from a file keeps its pixels only in the texture, unless they are read on
// the CPU: a renderer made later gets them from the file again, and a file gone meanwhile leaves
// the sprite empty (logged), not broken.
TEST_F(RenderTest, DrawnPngSpritesKeepTheirPixelsInTheTextureAlone) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "render_sprites_kept";
  std::filesystem::create_directories(dir);
  const auto drawnPath = dir / "drawn.png";
  const auto readPath = dir / "read.png";
  ASSERT_TRUE(Quadrants().SavePng(drawnPath));
  ASSERT_TRUE(Quadrants().SavePng(readPath));
  Ref<Sprite> drawn = Sprite::Load(drawnPath.string());
  Ref<Sprite> read = Sprite::Load(readPath.string());
  ASSERT_NE(read->image(), nullptr);
  Place("drawn", drawn, {-1, 0, 0});
  Place("read", read, {1, 0, 0});
  const Image first = Frame();
  const Rgba8 drawnPixel = PixelAt(first, {-1.02f, 0.02f, 0});
  ASSERT_GT(ChannelDistance(drawnPixel, kBackground), 40);
  EXPECT_EQ(drawn->size(), Vector2(0.16f, 0.16f));  // known without its pixels

  // A renderer made again (a window's renderer can be) while the files are still there.
  auto remakeRenderer = [&] {
    platform.Shutdown();
    PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.preferenceFolder = prefsFolder.path();
    ASSERT_TRUE(platform.Init(config));
  };
  remakeRenderer();
  EXPECT_EQ(ChannelDistance(PixelAt(Frame(), {-1.02f, 0.02f, 0}), drawnPixel), 0);

  // A one-off read (a label's) is made from the file again, and the sprite keeps none of it.
  const std::shared_ptr<const Image> once = drawn->SharedPixels();
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->Width(), 16);

  std::filesystem::remove(drawnPath);
  std::filesystem::remove(readPath);
  remakeRenderer();
  LogCapture log;
  const Image after = Frame();
  EXPECT_EQ(ChannelDistance(PixelAt(after, {-1.02f, 0.02f, 0}), kBackground), 0);  // nothing to draw from
  EXPECT_GT(ChannelDistance(PixelAt(after, {1.02f, 0.02f, 0}), kBackground), 40);   // kept: read on the CPU
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("drawn.png"));
  EXPECT_EQ(drawn->image(), nullptr);
  EXPECT_FALSE(drawn->HasPixels());
  Frame();
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(RenderTypes, ComponentsAreRegisteredWithTheirDataFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"SpriteRenderer", {"sortingOrder", "sprite", "color", "flipX", "flipY"}},
      {"ParticleSystem", {"sortingOrder", "main", "emission", "shape", "overLifetime", "sprite"}},
      {"Camera", {"orthographicSize", "minVisibleWidth", "backgroundColor", "cullingMask"}},
      {"Sprite", {"texture", "emoji", "pixelsPerUnit", "pivot", "rect"}},
  };
  for (const Case& c : cases) {
    const TypeInfo* type = TypeRegistry::Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_TRUE(type->CanCreate()) << c.type;
    for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
  }
}

}  // namespace
}  // namespace engine::test
