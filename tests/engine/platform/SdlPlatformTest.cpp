#include "engine/platform/SdlPlatform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "TestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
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

// SDL's dummy driver, asked for by name, still opens a window with a software framebuffer, so
// the window back end's start-up and frame loop run on every machine.
class SdlLoop : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetForTests(); }
  void TearDown() override { Engine::ResetForTests(); }

  void Start(int targetFrameRate) {
    config.videoDriver = "dummy";
    config.targetFrameRate = targetFrameRate;
    config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "sdl_dummy_prefs";
    ASSERT_TRUE(platform.Init(config));
    Engine::SetPlatform(&platform);
  }

  SdlPlatform platform;
  PlatformConfig config;
};

TEST_F(SdlLoop, RunsPacedFramesOnTheDummyDriver) {
  Start(100);
  EXPECT_EQ(platform.ScreenWidth(), 540);
  EXPECT_EQ(platform.ScreenHeight(), 960);
  EXPECT_EQ(platform.PreferenceFolder(), config.preferenceFolder);
  const int present = Engine::AddPhaseHook(FramePhase::Render, [&] {
    platform.Renderer().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});
    platform.Renderer().Present();
  });
  std::vector<float> deltas;
  bool finished = false;
  Engine::Run(
      [&] {
        deltas.push_back(Time::unscaledDeltaTime());
        return deltas.size() < 3;
      },
      [&] { finished = true; });
  EXPECT_TRUE(finished);
  ASSERT_EQ(deltas.size(), 3u);
  for (float delta : deltas) EXPECT_GE(delta, 0.0099f) << "paced to 100 frames a second";
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 960.0f);  // the pointer at the top-left window corner
  Engine::RemovePhaseHook(present);
  Engine::ResetForTests();
  platform.Shutdown();
  platform.Shutdown();
  EXPECT_THROW(platform.Renderer(), std::logic_error);
}

// SDL turns SIGTERM (and Ctrl-C) into its quit event, which ends the loop after that frame.
TEST_F(SdlLoop, TheQuitEventEndsTheLoop) {
  Start(0);
  Engine::Run(
      [] {
        if (Time::frameCount() == 2) std::raise(SIGTERM);
        return Time::frameCount() < 100;
      },
      nullptr);
  EXPECT_EQ(Time::frameCount(), 3) << "the frame that hears the quit is the last";
  EXPECT_TRUE(Application::QuitRequested());
}

// Without a display SDL falls back to drivers that show nothing; a window run must not pretend.
// (Asked for by name, as SdlLoop asks for the dummy driver, such a driver is taken.)
TEST(SdlPlatform, ADriverThatShowsNothingIsRefusedWhenSdlFallsBackToIt) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  LogCapture log;
  SdlPlatform platform;
  PlatformConfig config;
  config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "sdl_offscreen_prefs";
  EXPECT_FALSE(platform.Init(config));
  EXPECT_TRUE(log.ContainsSubstring("no display could be opened")) << ::testing::PrintToString(log.Messages());
  EXPECT_TRUE(log.ContainsSubstring("'offscreen'")) << ::testing::PrintToString(log.Messages());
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
