#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "engine/math/Mathf.h"
#include "engine/ui/FillMask.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/UITweens.h"

namespace engine::test {
namespace {

// A disc of four coloured quadrants, so a fill's orientation shows in the picture.
Image QuadrantDisc(int size) {
  Image image(size, size);
  const Rgba8 colours[] = {{230, 60, 60, 255}, {60, 200, 90, 255}, {60, 110, 230, 255}, {240, 200, 40, 255}};
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      if (dx * dx + dy * dy <= r * r) image.SetPixel(x, y, colours[(y < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1)]);
    }
  return image;
}

struct CoverageCase {
  const char* what;
  FillSettings fill;
  float u, v;
  float expected;
};

TEST(FillMaskTest, EachMethodCoversTheSideItsOriginNames) {
  const CoverageCase cases[] = {
      {"horizontal from the left", {FillMethod::Horizontal, 0.25f, 0, true}, 0.2f, 0.5f, 1},
      {"horizontal from the left", {FillMethod::Horizontal, 0.25f, 0, true}, 0.3f, 0.5f, 0},
      {"horizontal from the right", {FillMethod::Horizontal, 0.25f, 1, true}, 0.8f, 0.5f, 1},
      {"horizontal from the right", {FillMethod::Horizontal, 0.25f, 1, true}, 0.7f, 0.5f, 0},
      {"vertical from the bottom", {FillMethod::Vertical, 0.5f, 0, true}, 0.5f, 0.4f, 1},
      {"vertical from the top", {FillMethod::Vertical, 0.5f, 1, true}, 0.5f, 0.4f, 0},
      // Radial 360 from the bottom, clockwise: a quarter is the bottom-left quadrant.
      {"radial quarter, lower left", {FillMethod::Radial360, 0.25f, 0, true}, 0.2f, 0.4f, 1},
      {"radial quarter, upper left", {FillMethod::Radial360, 0.25f, 0, true}, 0.2f, 0.6f, 0},
      {"radial quarter, lower right", {FillMethod::Radial360, 0.25f, 0, true}, 0.6f, 0.2f, 0},
      // An eighth from the bottom, clockwise: the wedge between straight down and down-left.
      {"radial eighth at -110 degrees", {FillMethod::Radial360, 0.125f, 0, true}, 0.5f - 0.34f * 0.3f, 0.5f - 0.94f * 0.3f, 1},
      {"radial eighth at -150 degrees", {FillMethod::Radial360, 0.125f, 0, true}, 0.5f - 0.87f * 0.3f, 0.5f - 0.5f * 0.3f, 0},
      {"radial quarter the other way", {FillMethod::Radial360, 0.25f, 0, false}, 0.6f, 0.2f, 1},
      {"radial half from the top", {FillMethod::Radial360, 0.5f, 2, true}, 0.8f, 0.5f, 1},
      {"radial half from the top", {FillMethod::Radial360, 0.5f, 2, true}, 0.2f, 0.5f, 0},
      {"radial 90 about the bottom-left", {FillMethod::Radial90, 0.5f, 0, true}, 0.6f, 0.9f, 1},
      {"radial 90 about the bottom-left", {FillMethod::Radial90, 0.5f, 0, true}, 0.9f, 0.6f, 0},
      {"radial 180 about the bottom edge", {FillMethod::Radial180, 0.5f, 0, true}, 0.2f, 0.3f, 1},
      {"radial 180 about the bottom edge", {FillMethod::Radial180, 0.5f, 0, true}, 0.8f, 0.3f, 0},
      {"nothing at zero", {FillMethod::Radial360, 0.0f, 0, true}, 0.5f, 0.1f, 0},
      {"everything at one", {FillMethod::Horizontal, 1.0f, 0, true}, 0.99f, 0.5f, 1},
  };
  for (const CoverageCase& c : cases)
    EXPECT_FLOAT_EQ(FillMask::Coverage(c.fill, c.u, c.v, 100, 100), c.expected) << c.what << " at " << c.u << ","
                                                                                << c.v;
  // The edge is smoothed over a pixel rather than stepped.
  const float edge = FillMask::Coverage({FillMethod::Horizontal, 0.5f, 0, true}, 0.5f, 0.5f, 100, 100);
  EXPECT_NEAR(edge, 0.5f, 1e-4f);
}

class FillTest : public UITest {
 protected:
  UIImage* MakeFilled(const std::string& name, Transform* parent, const Vector2& centre, FillMethod method,
                      float amount, Sprite* sprite) {
    UIImage* image = MakeImage(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, {240, 240}},
                               sprite ? Color::white : Color(0.95f, 0.55f, 0.15f, 1));
    image->setSprite(sprite);
    image->setType(ImageType::Filled);
    image->setFillMethod(method);
    image->setFillAmount(amount);
    return image;
  }
};

TEST_F(FillTest, RadialAndHorizontalFillsAtAQuarterAHalfAndWhole) {
  Canvas* canvas = MakeCanvas();
  auto sprite = MakeSprite(QuadrantDisc(64), "quadrant disc");
  const float amounts[] = {0.25f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    const float x = -340.0f + 340.0f * static_cast<float>(i);
    MakeFilled("radial", canvas->transform(), {x, 200}, FillMethod::Radial360, amounts[i], sprite.get());
    MakeFilled("bar", canvas->transform(), {x, -200}, FillMethod::Horizontal, amounts[i], nullptr);
  }
  const Image frame = Frame();
  testsupport::ExpectMatchesGolden(frame, "fills_radial_and_horizontal");

  // Image centres in window pixels: x = 50, 135, 220; radial row y = 290, bar row y = 190; 60 pixels wide.
  auto filled = [&](float x, float y) { return ChannelDistance(At(frame, x, y), kBackdrop) > 40; };
  const Rgba8 sliceColours[] = {At(frame, 50 - 15, 290 - 8), At(frame, 135 - 15, 290 + 8)};
  EXPECT_EQ(sliceColours[0], (Rgba8{60, 110, 230, 255}));  // the sprite's lower-left quadrant, untinted
  EXPECT_EQ(sliceColours[1], (Rgba8{230, 60, 60, 255}));   // upper-left, shown from a half on
  const struct {
    float x, y;
    bool expected;
    const char* what;
  } probes[] = {
      {35, 282, true, "radial 1/4: lower left"},   {35, 298, false, "radial 1/4: upper left"},
      {60, 280, false, "radial 1/4: lower right"}, {120, 298, true, "radial 1/2: upper left"},
      {150, 282, false, "radial 1/2: lower right"}, {235, 282, true, "radial 1: lower right"},
      {32, 190, true, "bar 1/4 at a fifth"},      {40, 190, false, "bar 1/4 at a third"},
      {133, 190, true, "bar 1/2 just left of the middle"}, {138, 190, false, "bar 1/2 just right of it"},
      {248, 190, true, "bar 1 at its right end"},
  };
  for (const auto& p : probes) EXPECT_EQ(filled(p.x, p.y), p.expected) << p.what;
}

TEST_F(FillTest, AFillTweenDrainsTheImageAndDiesWithIt) {
  Canvas* canvas = MakeCanvas();
  UIImage* countdown = MakeFilled("countdown", canvas->transform(), {}, FillMethod::Radial360, 1.0f, nullptr);
  UITweens::FillAmount(countdown, 0.0f, 0.5f).SetEase(Ease::Linear);
  Engine::StepFrames(15);  // a quarter second of the half
  EXPECT_NEAR(countdown->fillAmount(), 0.5f, 1e-4f);
  Engine::StepFrames(15);
  EXPECT_FLOAT_EQ(countdown->fillAmount(), 0.0f);

  RectTransform* knob = MakeRect("knob", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {40, 40}});
  TweenHandle slide = UITweens::AnchoredPosition(knob, {44, 0}, 0.25f);
  Engine::StepFrames(20);
  EXPECT_EQ(knob->anchoredPosition(), Vector2(44, 0));
  EXPECT_FALSE(slide.IsActive());

  TweenHandle fill = UITweens::FillAmount(countdown, 1.0f, 1.0f);
  Object::Destroy(countdown->gameObject());
  Engine::StepFrames(3);
  EXPECT_FALSE(fill.IsActive());
}

TEST(NineSliceTest, CornersKeepTheirSizeAndShrinkOnlyWhenTheRectIsTooSmall) {
  // A 30x30 sprite with 10-pixel borders, into a 100x50 rectangle at two units a pixel.
  const auto pieces = NineSlice::Pieces({0, 0, 30, 30}, {10, 10, 10, 10}, Rect(0, 0, 100, 50), 2.0f);
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(pieces[0].source, (PixelRect{0, 20, 10, 10}));  // bottom-left comes from the bottom rows
  EXPECT_EQ(pieces[0].local, Rect(0, 0, 20, 20));
  EXPECT_EQ(pieces[4].source, (PixelRect{10, 10, 10, 10}));  // the middle stretches both ways
  EXPECT_EQ(pieces[4].local, Rect(20, 20, 60, 10));
  EXPECT_EQ(pieces[8].source, (PixelRect{20, 0, 10, 10}));
  EXPECT_EQ(pieces[8].local, Rect(80, 30, 20, 20));

  const auto small = NineSlice::Pieces({0, 0, 30, 30}, {10, 10, 10, 10}, Rect(0, 0, 20, 100), 2.0f);
  ASSERT_EQ(small.size(), 6u);  // no room for a middle column
  EXPECT_EQ(small[0].local, Rect(0, 0, 10, 20));
  EXPECT_EQ(small[1].local, Rect(10, 0, 10, 20));
}

// A 12-pixel sprite, light grey with a `middle` square inside 4-pixel borders, sliced over 800x400
// units (200x100 window pixels centred on (135, 240)) with 32-unit borders: 8 window pixels.
class SliceTest : public UITest {
 protected:
  void SlicedPanel(Canvas* canvas, Rgba8 middle, const Color& tint) {
    Image pixels(12, 12, Rgba8{250, 250, 250, 255});
    for (int y = 4; y < 8; ++y)
      for (int x = 4; x < 8; ++x) pixels.SetPixel(x, y, middle);
    UIImage* panel =
        MakeImage("panel", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 400}}, tint);
    panel->setSprite(MakeSprite(pixels, "panel").get());
    panel->setType(ImageType::Sliced);
    panel->setBorder({4, 4, 4, 4});
    panel->setPixelsPerUnitMultiplier(8);
  }
};

TEST_F(SliceTest, ASlicedPanelKeepsItsBorderAtAnySize) {
  Canvas* canvas = MakeCanvas();
  SlicedPanel(canvas, Rgba8{40, 160, 90, 255}, Color::white);
  const Image frame = Frame();
  EXPECT_EQ(At(frame, 37, 240), (Rgba8{250, 250, 250, 255}));  // inside the left border
  EXPECT_EQ(At(frame, 50, 240), (Rgba8{40, 160, 90, 255}));    // the stretched middle
  EXPECT_EQ(At(frame, 135, 197), (Rgba8{250, 250, 250, 255}));  // the bottom border
  EXPECT_EQ(At(frame, 135, 205), (Rgba8{40, 160, 90, 255}));
}

// Plain colours are drawn as fills, turned ones still as turned quads; both blend with what is
// under them and take the image's tint, as the stretched texture did.
TEST_F(SliceTest, PlainColoursBlendAndTakeTheTint) {
  Canvas* canvas = MakeCanvas();
  SlicedPanel(canvas, Rgba8{40, 160, 200, 255}, Color(1.0f, 0.5f, 1.0f, 1.0f));
  // A half-black dim over the panel's right half, and a white square turned by 45 degrees.
  MakeImage("dim", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {}, {400, 400}},
            Color(0, 0, 0, 0.5f));
  UIImage* turned = MakeImage("turned", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {200, 200}},
                              Color::white);
  turned->transform()->setLocalRotation(Quaternion::Euler(0, 0, 45));
  const Image frame = Frame();
  // The dim covers the panel from x = 135.
  EXPECT_LE(ChannelDistance(At(frame, 60, 240), Rgba8{40, 80, 200, 255}), 1);   // tinted middle
  EXPECT_LE(ChannelDistance(At(frame, 37, 240), Rgba8{250, 125, 250, 255}), 1);  // tinted border
  EXPECT_LE(ChannelDistance(At(frame, 200, 240), Rgba8{20, 40, 100, 255}), 1);   // dimmed middle
  // The turned square (50 pixels a side, centred 75 pixels up) reaches its
  // corners straight above its centre, not its old sides.
  EXPECT_EQ(At(frame, 135, 315 + 30), (Rgba8{255, 255, 255, 255}));
  EXPECT_NE(At(frame, 135 + 23, 315 + 23), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::test
