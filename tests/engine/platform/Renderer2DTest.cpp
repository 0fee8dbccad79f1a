/*
 * Draws through the headless platform's software renderer and reads the pixels back, comparing
 * them with a golden image, with hand-picked probes and with the frames SDL's own renderer gives.
 * Other tests follow texture handles through caching, copying, renderer shutdown and use with a
 * foreign renderer. The last group covers the platform itself: who owns the preference folder and
 * how the frame loop steps. Textures belong to the renderer that made them, so each renderer in a
 * comparison creates its own.
 */
#include "engine/platform/Renderer2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/log/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/Golden.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// The folder is declared before the platform, so it is destroyed after it and the preference path
// stays in place for as long as the platform lives.
class HeadlessRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformConfig config;
    config.width = test::kSceneWidth;
    config.height = test::kSceneHeight;
    config.preferenceFolder = folder.path();
    ASSERT_TRUE(platform.Init(config));
  }
  Renderer2D& renderer() { return platform.Renderer(); }

  testsupport::TempDataFolder folder{"renderer-prefs"};
  HeadlessPlatform platform;
};

TEST_F(HeadlessRenderer, SceneMatchesItsGoldenImage) {
  Texture quadrants = renderer().CreateTexture(test::QuadrantImage());
  test::DrawScene(renderer(), quadrants);
  Image frame = renderer().ReadPixels();
  testsupport::ExpectMatchesGolden(frame, "shapes_and_textures", GoldenTolerance{});
}

// Probes of what the golden image must show, so a wrong reference cannot pass unnoticed.
TEST_F(HeadlessRenderer, SceneShowsBlendTintFlipAndClip) {
  Texture quadrants = renderer().CreateTexture(test::QuadrantImage());
  test::DrawScene(renderer(), quadrants);
  Image f = renderer().ReadPixels();
  // Also part of the blended probes: a copy at alpha .6 keeps .4 of this colour, so about 15 of
  // the 39 red in the flipped quadrant comes from the background.
  const Rgba8 background{38, 38, 51, 255};
  struct Probe {
    int x, y;
    Rgba8 expected;
    const char* what;
  };
  const Probe probes[] = {
      {2, 2, background, "clear colour"},
      {15, 15, {255, 204, 0, 255}, "opaque fill"},
      {60, 40, {127, 178, 128, 255}, "half-transparent fill over the opaque one"},
      {130, 10, {255, 255, 255, 255}, "outline edge"},
      {130, 30, background, "inside the outline"},
      {25, 105, {230, 40, 40, 255}, "top-left quadrant"},
      {60, 140, {250, 250, 250, 255}, "bottom-right quadrant"},
      // flipped: the green quadrant is on the left, tinted (1, .5, .5) at alpha .6 over the background
      {100, 105, {39, 75, 38, 255}, "flipped and tinted quadrant"},
      {44, 194, {230, 40, 40, 255}, "centre of the rotated sub-rectangle"},
      {138, 184, {40, 80, 230, 255}, "blue quadrant of the square turned about its corner"},
      {138, 155, background, "turned square above the clip rectangle"},
      {155, 170, background, "turned square right of the clip rectangle"},
  };
  for (const Probe& p : probes) {
    Rgba8 got = f.GetPixel(p.x, p.y);
    // The largest difference over the four channels decides. A limit of 2 leaves room for rounding
    // in the blends, so an expected 127 passes from 125 to 129.
    const int d = std::max({std::abs(got.r - p.expected.r), std::abs(got.g - p.expected.g),
                            std::abs(got.b - p.expected.b), std::abs(got.a - p.expected.a)});
    EXPECT_LE(d, 2) << p.what << " at " << p.x << "," << p.y << ": got " << int(got.r) << "," << int(got.g) << ","
                    << int(got.b) << "," << int(got.a);
  }
}

// Pixel by pixel, with the first difference or five reported.
void ExpectSamePixels(const Image& sdl, const Image& ours, const std::string& what) {
  // Unequal sizes end only this helper, before any pixel is read outside the smaller image; the
  // calling test goes on to its next frame.
  ASSERT_EQ(sdl.Width(), ours.Width());
  ASSERT_EQ(sdl.Height(), ours.Height());
  int differing = 0;
  for (int y = 0; y < sdl.Height(); ++y)
    for (int x = 0; x < sdl.Width(); ++x) {
      const Rgba8 a = sdl.GetPixel(x, y);
      const Rgba8 b = ours.GetPixel(x, y);
      // The counter rises for each differing pixel because it stands behind the comparison, but
      // only the first five add a failure. The check after the loops then reports the full total.
      if ((a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) && ++differing <= 5) {
        ADD_FAILURE() << what << " at " << x << "," << y << ": SDL " << int(a.r) << "," << int(a.g) << ","
                      << int(a.b) << "," << int(a.a) << ", ours " << int(b.r) << "," << int(b.g) << "," << int(b.b)
                      << "," << int(b.a);
      }
    }
  EXPECT_EQ(differing, 0) << what;
}

// One frame of fills and copies that SDL and the engine draw alike: half pixels, rectangles
// past the edges, clip rectangles (one off the frame), every kind of alpha; scaled copies whole
// and in part, tinted, at two sizes of one texture, cut by a clip or the frame's edge, turned.
void DrawMixedFrame(Renderer2D& renderer, const Texture& quadrants, int frame) {
  // The scene comes first because this function clears nothing itself; without it, pixels of the
  // previous frame would shine through the translucent fills.
  test::DrawScene(renderer, quadrants);
  // The second rectangle is smaller than a pixel, from 12.5 to 12.9 across, and the last has a
  // negative height. Both renderers must agree on whether such shapes touch a pixel at all.
  const ScreenRect rects[] = {{-10.5f, -3.7f, 50.2f, 40.9f}, {12.5f, 20.5f, 0.4f, 0.3f},
                              {150.2f, 230.7f, 40.0f, 40.0f}, {30.9f, 60.1f, 100.6f, 120.3f},
                              {0.0f, 0.0f, 160.0f, 240.0f}, {-0.6f, 100.99f, 8.99f, -3.0f}};
  // The extreme alphas sit where conversion to eight bits matters: 0.002 * 255 is 0.51 and 0.999 *
  // 255 is 254.7.
  const Color colours[] = {{0.9f, 0.1f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.0f, 0.69f}, {1.0f, 1.0f, 1.0f, 0.002f},
                           {0.2f, 0.8f, 0.5f, 1.0f}, {0.5f, 0.5f, 1.0f, 0.999f}};
  const PixelRect clips[] = {{20, 30, 70, 90}, {200, 10, 5, 5}, {-5, -5, 30, 300}};
  // The index runs on through the clip loops below. With six rectangles and five colours it stands
  // at 6, 12 and 18 when the three clips begin, so the first rectangle gets colours 1, 2 and 3
  // there instead of the same one each time.
  int i = 0;
  for (const ScreenRect& r : rects) renderer.FillRect(r, colours[i++ % 5]);
  // The three option sets differ in one thing each: tinted changes colour at full alpha, faded
  // changes only alpha, and turned only rotates.
  TextureDrawOptions tinted;
  tinted.tint = Color{0.93f, 0.88f, 0.78f, 1.0f};
  TextureDrawOptions faded;
  faded.tint = Color{1.0f, 1.0f, 1.0f, 0.6f};
  TextureDrawOptions turned;
  turned.rotation = 12.0f;
  renderer.DrawTexture(quadrants, {}, {5.3f, 120.8f, 50.7f, 33.2f}, tinted);
  // The same size as the tinted copy above but untinted and at whole coordinates, so pixels kept
  // for one must not be used for the other.
  renderer.DrawTexture(quadrants, {}, {60.0f, 120.0f, 50.7f, 33.2f});
  renderer.DrawTexture(quadrants, {}, {100.5f, 160.5f, 24.9f, 70.0f}, faded);
  // A source rectangle of 10 by 12 stretched to 31 by 30, so only part of the 16 by 16 texture may
  // show.
  renderer.DrawTexture(quadrants, {4, 2, 10, 12}, {10.0f, 200.0f, 31.0f, 30.0f}, tinted);
  renderer.DrawTexture(quadrants, {}, {140.0f, 200.0f, 40.0f, 40.0f});
  renderer.DrawTexture(quadrants, {}, {90.0f, 10.0f, 45.0f, 45.0f}, turned);
  // A size seen in one frame only, as under a tween, plain and tinted.
  renderer.DrawTexture(quadrants, {}, {70.0f, 60.0f, 20.0f + static_cast<float>(frame), 20.0f});
  // The height follows the frame number, 22 on frame 1 and 23 on frame 2, so no stretched copy
  // from the frame before fits.
  renderer.DrawTexture(quadrants, {}, {75.0f, 65.0f, 18.0f, 21.0f + static_cast<float>(frame)}, faded);
  // Copies at the texture's size: plain, tinted, faded, a part of it, and one over the edge.
  renderer.DrawTexture(quadrants, {}, {30.7f, 90.2f, 16.0f, 16.0f});
  renderer.DrawTexture(quadrants, {}, {34.0f, 94.0f, 16.0f, 16.0f}, tinted);
  renderer.DrawTexture(quadrants, {}, {38.0f, 98.0f, 16.0f, 16.0f}, faded);
  // The target is exactly as large as the source part, so nothing is scaled.
  renderer.DrawTexture(quadrants, {4, 2, 10, 12}, {60.0f, 100.0f, 10.0f, 12.0f});
  // Starting at -6, the copy loses its first six columns and shows the other ten.
  renderer.DrawTexture(quadrants, {}, {-6.0f, 150.0f, 16.0f, 16.0f});
  for (const PixelRect& clip : clips) {
    renderer.SetClipRect(clip);
    for (const ScreenRect& r : rects) renderer.FillRect(r, colours[i++ % 5]);
    renderer.DrawTexture(quadrants, {}, {10.0f, 50.0f, 64.0f, 64.0f});
    renderer.DrawTexture(quadrants, {}, {15.0f, 40.0f, 50.7f, 33.2f}, tinted);
    renderer.DrawTexture(quadrants, {}, {18.0f, 24.0f, 16.0f, 16.0f});
  }
  // The last clip ends at x 25 and the fill below starts at 40, so with the clip still set nothing
  // of it would show.
  renderer.ClearClipRect();
  renderer.FillRect({40.0f, 40.0f, 30.0f, 30.0f}, colours[1]);
}

// The engine's own raster gives byte for byte the frames SDL's renderer gives, frame after frame
// (stretched copies are kept from the second frame on and let go when not drawn).
TEST_F(HeadlessRenderer, EngineRasterGivesTheFramesSdlGives) {
  // A second platform supplies the reference frames, while the fixture's renderer keeps its
  // default raster.
  HeadlessPlatform sdlPlatform;
  PlatformConfig config;
  config.width = test::kSceneWidth;
  config.height = test::kSceneHeight;
  config.preferenceFolder = folder.path();
  ASSERT_TRUE(sdlPlatform.Init(config));
  Renderer2D& sdl = sdlPlatform.Renderer();
  // Switched off before the first draw, so that every frame of this renderer comes from SDL.
  sdl.UseEngineRaster(false);
  Texture sdlQuadrants = sdl.CreateTexture(test::QuadrantImage());
  Texture quadrants = renderer().CreateTexture(test::QuadrantImage());
  // Four frames take the copies of constant size through first sight, being kept and being reused.
  for (int frame = 1; frame <= 4; ++frame) {
    DrawMixedFrame(sdl, sdlQuadrants, frame);
    DrawMixedFrame(renderer(), quadrants, frame);
    ExpectSamePixels(sdl.ReadPixels(), renderer().ReadPixels(), "frame " + std::to_string(frame));
  }
  // A frame without the copies lets their stretched pixels go; drawn again, they come back.
  test::DrawScene(sdl, sdlQuadrants);
  test::DrawScene(renderer(), quadrants);
  // Three more frames repeat that cycle after the copies were let go, so a stale or half-forgotten
  // entry would show as a pixel difference.
  for (int frame = 5; frame <= 7; ++frame) {
    DrawMixedFrame(sdl, sdlQuadrants, frame);
    DrawMixedFrame(renderer(), quadrants, frame);
    ExpectSamePixels(sdl.ReadPixels(), renderer().ReadPixels(), "frame " + std::to_string(frame));
  }
}

// A texture whose handles all go while it has stretched copies listed, then the renderer.
TEST_F(HeadlessRenderer, ATextureGoneWithStretchedCopiesIsForgotten) {
  {
    // This is the only handle, and it ends with the block. Three frames at one size are enough for
    // a stretched copy to be kept by then.
    Texture quadrants = renderer().CreateTexture(test::QuadrantImage());
    for (int frame = 0; frame < 3; ++frame) {
      renderer().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});
      renderer().DrawTexture(quadrants, {}, {10.0f, 10.0f, 50.0f, 30.0f});
    }
  }
  // The new texture is drawn at the same place and size as the old one, the case in which a
  // leftover entry could be mistaken for it.
  Texture kept = renderer().CreateTexture(test::QuadrantImage());
  for (int frame = 0; frame < 3; ++frame) {
    renderer().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});
    renderer().DrawTexture(kept, {}, {10.0f, 10.0f, 50.0f, 30.0f});
  }
  // The pixel lies 10 across and 8 down in the 50 by 30 target, which maps to about 3, 4 in the 16
  // by 16 source, inside the red top-left quadrant.
  const Rgba8 red = renderer().ReadPixels().GetPixel(20, 18);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);
  // Here the handle is still alive, so the renderer goes first, the reverse of the block above.
  platform.Shutdown();
  EXPECT_FALSE(kept.Valid());
}

TEST_F(HeadlessRenderer, LoadTextureCachesByPathAndLogsAFailureOnce) {
  const auto dir = folder / "textures";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(test::QuadrantImage().SavePng(dir / "q.png"));
  Texture a = renderer().LoadTexture(dir / "q.png");
  // The same file under another spelling: the extra "." must still find the cached texture, so
  // both handles compare equal.
  Texture b = renderer().LoadTexture(dir / "." / "q.png");
  EXPECT_TRUE(a.Valid());
  EXPECT_EQ(a.Width(), 16);
  EXPECT_TRUE(a == b);

  LogCapture log;
  Texture missing = renderer().LoadTexture(dir / "none.png");
  // The failure is remembered as well. The second request gives an invalid texture again but adds
  // no second error to the log.
  Texture again = renderer().LoadTexture(dir / "none.png");
  EXPECT_FALSE(missing.Valid());
  EXPECT_FALSE(again.Valid());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("none.png"));
}

TEST_F(HeadlessRenderer, TheLiveTextureCountDropsWithTheLastHandle) {
  // Counting from a starting value keeps the test independent of textures the renderer may already
  // hold.
  const size_t before = renderer().LiveTextureCount();
  Texture texture = renderer().CreateTexture(test::QuadrantImage());
  Texture copy = texture;
  Texture other = renderer().CreateTexture(test::QuadrantImage());
  EXPECT_EQ(renderer().LiveTextureCount(), before + 2);
  // Assigning an empty handle gives up one hold on the texture. It is freed only when the copy
  // goes too.
  texture = {};
  EXPECT_EQ(renderer().LiveTextureCount(), before + 2) << "a copy still holds it";
  copy = {};
  other = {};
  EXPECT_EQ(renderer().LiveTextureCount(), before);
}

TEST_F(HeadlessRenderer, TexturesOutlivingTheRendererReadInvalid) {
  Texture texture = renderer().CreateTexture(test::QuadrantImage());
  Texture copy = texture;
  platform.Shutdown();
  EXPECT_FALSE(texture.Valid());
  EXPECT_FALSE(copy.Valid());
  // The size can still be read after shutdown, although the texture is no longer valid.
  EXPECT_EQ(texture.Width(), 16);
  EXPECT_THROW(platform.Renderer(), std::logic_error);
}

TEST_F(HeadlessRenderer, TexturesOfAnotherRendererAreNotDrawn) {
  HeadlessPlatform other;
  PlatformConfig config;
  config.width = 8;
  config.height = 8;
  config.preferenceFolder = folder.path();
  ASSERT_TRUE(other.Init(config));
  Texture foreign = other.Renderer().CreateTexture(test::QuadrantImage());
  renderer().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});
  renderer().DrawTexture(foreign, {}, {0.0f, 0.0f, 16.0f, 16.0f});
  // The pixel lies inside the 16 by 16 target, so black proves that the draw was skipped. The
  // extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(renderer().ReadPixels().GetPixel(4, 4), (Rgba8{0, 0, 0, 255}));
}

TEST_F(HeadlessRenderer, EmptyImageGivesInvalidTextureWithAMessage) {
  LogCapture log;
  EXPECT_FALSE(renderer().CreateTexture(Image()).Valid());
  EXPECT_TRUE(log.ContainsSubstring("empty image"));
}

// Only the folder is set, so 540 by 960 are the defaults of the config. Init creates the folder
// with its missing parent, and Shutdown leaves it in place because the caller chose it.
TEST(HeadlessPlatform, UsesTheGivenFolderAndKeepsIt) {
  HeadlessPlatform platform;
  PlatformConfig config;
  config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "headless_prefs" / "nested";
  ASSERT_TRUE(platform.Init(config));
  EXPECT_EQ(platform.ScreenWidth(), 540);
  EXPECT_EQ(platform.ScreenHeight(), 960);
  EXPECT_EQ(platform.Renderer().OutputHeight(), 960);
  EXPECT_EQ(platform.PreferenceFolder(), config.preferenceFolder);
  EXPECT_TRUE(std::filesystem::is_directory(config.preferenceFolder));
  platform.Shutdown();
  EXPECT_TRUE(std::filesystem::is_directory(config.preferenceFolder));
}

// Two runs without a chosen folder never see each other's stored data, and leave nothing behind.
TEST(HeadlessPlatform, WithoutAFolderEachRunGetsAFreshOneThatGoesAtShutdown) {
  HeadlessPlatform first;
  HeadlessPlatform second;
  ASSERT_TRUE(first.Init(PlatformConfig{}));
  ASSERT_TRUE(second.Init(PlatformConfig{}));
  // Copied while the platform is running, because the path is needed after shutdown to see that
  // the folder is gone.
  const auto folder = first.PreferenceFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_NE(folder, second.PreferenceFolder());
  // With a file inside, shutdown has to remove the contents along with the folder. The stream
  // closes at the end of the statement.
  std::ofstream(folder / "prefs.json") << "{}";
  first.Shutdown();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(std::filesystem::is_directory(second.PreferenceFolder()));
}

// The headless loop runs frames back to back with the fixed step, then says it has finished.
TEST(HeadlessPlatform, RunFramesStepsTheFixedDeltaUntilTheStepSaysStop) {
  HeadlessPlatform platform;
  PlatformConfig config;
  config.fixedDeltaTime = 0.25;
  ASSERT_TRUE(platform.Init(config));
  std::vector<double> deltas;
  int finished = 0;
  platform.RunFrames(
      [&](double delta) {
        deltas.push_back(delta);
        // The frame that returns false still counts: the step answers true after one and two
        // frames and false after the third, giving three deltas.
        return deltas.size() < 3;
      },
      [&] {
        EXPECT_EQ(deltas.size(), 3u) << "finished runs after the last frame";
        ++finished;
      });
  EXPECT_EQ(deltas, (std::vector<double>{0.25, 0.25, 0.25}));
  EXPECT_EQ(finished, 1);
  // The step can be changed after Init and applies to the next run.
  platform.SetFixedDeltaTime(0.1);
  deltas.clear();
  platform.RunFrames(
      [&](double delta) {
        deltas.push_back(delta);
        return false;
      },
      nullptr);
  // A step that stops at once still runs one frame, and the finished callback may be null.
  // Comparing 0.1 exactly works because the value is handed through unchanged.
  EXPECT_EQ(deltas, (std::vector<double>{0.1}));
}

}  // namespace
}  // namespace engine
