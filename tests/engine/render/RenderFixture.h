/*
 * Gives render tests a shared base: SetUp brings up the platform and a tagged camera, tests place
 * sprites in its view, and Frame draws the world and hands back the pixels. PixelAt goes through
 * the same camera, so a test can name a world point and read the colour drawn there. Frame
 * advances no time; a test that needs motion steps the engine first.
 */
#pragma once
// A headless 160x240 screen with a main camera 6 units tall (40 pixels a unit) looking at the
// origin, and helpers to place sprites and compare frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "support/Golden.h"
#include "support/Statics.h"
#include "support/TempDataFolder.h"

namespace engine::test {

constexpr int kWidth = 160;
constexpr int kHeight = 240;
constexpr Rgba8 kBackground{30, 34, 46, 255};

// The largest difference over the four channels, not their sum: {240, 240, 240, 255} against
// kBackground gives 210.
inline int ChannelDistance(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.preferenceFolder = prefsFolder.path();
    // A failed Init leaves SetUp here with camera still null, and GoogleTest then skips the test
    // body.
    ASSERT_TRUE(platform.Init(config));
    Screen::SetSize(kWidth, kHeight);
    camera = MakeCamera("Main Camera", {0, 0, -10});
  }
  void TearDown() override {
    testsupport::ResetStatics();
    platform.Shutdown();
  }

  static Camera* MakeCamera(const std::string& name, const Vector3& position, bool tagged = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    if (tagged) go->setTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->setOrthographicSize(3.0f);
    cam->setBackgroundColor(Color::FromRGBA32(kBackground.r, kBackground.g, kBackground.b));
    return cam;
  }

  // A plain square of `pixels` pixels, one world unit wide at the default scale.
  std::shared_ptr<Sprite> Square(Rgba8 colour, int pixels = 8) {
    // The pixel count doubles as the pixels per unit, which keeps the width at one unit: 8 / 8 =
    // 1.
    auto sprite = Sprite::Create(Image(pixels, pixels, colour), "square", static_cast<float>(pixels));
    owned.push_back(sprite);
    return sprite;
  }

  static SpriteRenderer* Place(const std::string& name, const Ref<Sprite>& sprite, const Vector3& position,
                               int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return r;
  }

  Image Frame() {
    WorldRenderer::Draw(platform.Renderer());
    return platform.Renderer().ReadPixels();
  }

  // World point -> the pixel it lands on, through the main camera.
  Rgba8 PixelAt(const Image& frame, const Vector3& world) const {
    // Screen y runs up from the bottom while image rows run down from the top: world (1.01, 1.21)
    // is (120.4, 168.4) on screen and reads pixel (120, 71). The point must lie inside the view.
    const Vector3 s = camera->WorldToScreenPoint(world);
    return frame.GetPixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(kHeight - s.y)));
  }

  testsupport::TempDataFolder prefsFolder{"render-prefs"};
  HeadlessPlatform platform;
  Camera* camera = nullptr;
  // Holds the squares for the whole test; as a member it is destroyed only after TearDown has run.
  std::vector<std::shared_ptr<Sprite>> owned;
};

}  // namespace engine::test
