#include "engine/platform/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestScene.h"
#include "engine/platform/GoldenImage.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ImageComparison.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

PlatformConfig SceneConfig(const std::string& folder) {
  PlatformConfig config;
  config.width = test::kSceneWidth;
  config.height = test::kSceneHeight;
  config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / folder;
  return config;
}

// SDL's dummy driver (set by CTest) still opens a window with a software framebuffer, so the
// window back end's start-up and frame loop run on every machine.
TEST(SdlPlatform, RunsFramesOnTheDummyDriver) {
  SdlPlatform platform;
  PlatformConfig config;
  config.videoDriver = "dummy";
  config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "sdl_dummy_prefs";
  ASSERT_TRUE(platform.Init(config));
  EXPECT_EQ(platform.ScreenWidth(), 540);
  EXPECT_EQ(platform.ScreenHeight(), 960);
  EXPECT_EQ(platform.PreferenceFolder(), config.preferenceFolder);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_GT(platform.NextDeltaTime(), 0.0);
    platform.PollEvents();
    platform.Renderer().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});
    platform.Renderer().Present();
  }
  EXPECT_FALSE(platform.QuitRequested());
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 960.0f);  // the pointer at the top-left window corner
  platform.Shutdown();
  platform.Shutdown();
  EXPECT_THROW(platform.Renderer(), std::logic_error);
}

TEST(SdlPlatform, UnknownVideoDriverFailsWithAMessage) {
  SdlPlatform platform;
  PlatformConfig config;
  config.videoDriver = "no-such-driver";
  EXPECT_FALSE(platform.Init(config));
}

// Needs an X server: CI runs it as `xvfb-run -a ctest -R SdlWindow`.
TEST(SdlWindow, ShowsTheSameFrameAsTheHeadlessRenderer) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run -a";
  SdlPlatform window;
  PlatformConfig config = SceneConfig("sdl_window_prefs");
  config.videoDriver = "x11";
  ASSERT_TRUE(window.Init(config));
  ASSERT_EQ(window.ScreenWidth(), test::kSceneWidth);
  ASSERT_EQ(window.ScreenHeight(), test::kSceneHeight);
  window.PollEvents();
  test::DrawScene(window.Renderer(), window.Renderer().CreateTexture(test::QuadrantImage()));
  Image shown = window.Renderer().ReadPixels();
  window.Renderer().Present();
  std::cout << "window renderer: " << window.Renderer().Name() << "\n";

  HeadlessPlatform headless;
  ASSERT_TRUE(headless.Init(SceneConfig("sdl_window_headless_prefs")));
  test::DrawScene(headless.Renderer(), headless.Renderer().CreateTexture(test::QuadrantImage()));
  Image expected = headless.Renderer().ReadPixels();

  // The accelerated renderer filters and rasterizes edges a little differently.
  ImageDifference diff = CompareImages(shown, expected, 24);
  EXPECT_TRUE(diff.sameSize);
  EXPECT_LE(diff.differingShare, 0.02) << diff.Describe();
  std::cout << "window against headless: " << diff.Describe() << "\n";
  if (diff.differingShare > 0.02) {
    shown.SavePng(std::filesystem::path(::testing::TempDir()) / "sdl_window.actual.png");
  }
}

}  // namespace
}  // namespace engine
