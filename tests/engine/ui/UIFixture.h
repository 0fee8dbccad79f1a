/*
 * Opening a window resets the engine's global state, starts a fresh platform and sets the layout
 * size, so tests begin alike. Tests then build objects under a canvas, and the pointer helpers
 * each run one engine step with their event fed in. Drawing is separate: taking a frame renders
 * the canvases as they stand without stepping, so tweens and input advance only through steps.
 */
#pragma once
// A headless window with a screen-space canvas (reference 1080x1920, matched by width), helpers
// to build UI in code, to feed the pointer in bottom-up screen pixels, and to draw frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/Golden.h"
#include "support/Statics.h"
#include "support/TempDataFolder.h"

namespace engine::test {

constexpr Rgba8 kBackdrop{24, 28, 40, 255};

// The largest channel gap, not a sum: {24, 28, 40, 255} against {60, 110, 230, 255} gives 190,
// from blue.
inline int ChannelDistance(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// With both anchors at one point, as here, sizeDelta is the whole size: the default is a centred
// square of 100 units, 25 pixels on the 270-wide window.
struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override { Open(270, 480); }
  void TearDown() override {
    // Statics go first, while the renderer still exists to take back the textures they hold.
    testsupport::ResetStatics();
    platform.reset();
  }

  void Open(int width, int height) {
    testsupport::ResetStatics();
    platform = std::make_unique<HeadlessPlatform>();
    PlatformConfig config;
    config.width = width;
    config.height = height;
    config.preferenceFolder = prefsFolder.path();
    // A failed assertion leaves only this function, so the caller carries on without the resize.
    ASSERT_TRUE(platform->Init(config));
    Resize(width, height);
  }

  // The layout side of a window resize (the pixels stay those of the headless surface).
  static void Resize(int width, int height) {
    // The pointer helpers flip y by Screen's height, so Input must be given the same one.
    Screen::SetSize(width, height);
    Input::SetScreenHeight(height);
  }

  static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    return canvas;
  }

  static RectTransform* MakeRect(const std::string& name, Transform* parent, const Placement& p = {}) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->setAnchorMin(p.anchorMin);
    rt->setAnchorMax(p.anchorMax);
    rt->setPivot(p.pivot);
    rt->setSizeDelta(p.sizeDelta);
    // Position and size come last, to be read against the final anchors and pivot.
    rt->setAnchoredPosition(p.anchoredPosition);
    return rt;
  }

  static UIImage* MakeImage(const std::string& name, Transform* parent, const Placement& p, const Color& colour) {
    RectTransform* rt = MakeRect(name, parent, p);
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    image->setColor(colour);
    return image;
  }

  // One frame whose input phase starts with `feed` (bottom-up screen pixels in the helpers).
  static void StepWith(const std::function<void()>& feed) {
    // The hook borrows `feed` by reference, so it must be removed before this call returns.
    const int hook = Engine::AddPhaseHook(FramePhase::Input, [&] {
      Input::BeginFrame();
      feed();
    });
    Engine::Step();
    Engine::RemovePhaseHook(hook);
  }
  // Pointer events count y from the top: y 20 in a 480-high window is sent as 460.
  static void Press(const Vector2& p) { StepWith([p] { Input::OnPointerEvent({PointerAction::Press, p.x, Screen::height() - p.y}); }); }
  static void Release(const Vector2& p) { StepWith([p] { Input::OnPointerEvent({PointerAction::Release, p.x, Screen::height() - p.y}); }); }
  static void Tap(const Vector2& p) {
    Press(p);
    Release(p);
  }

  Image Frame() {
    Renderer2D& target = platform->Renderer();
    target.Clear(Color::FromRGBA32(kBackdrop.r, kBackdrop.g, kBackdrop.b));
    CanvasRenderer::Draw(target);
    return target.ReadPixels();
  }

  // A pixel by bottom-up screen coordinates.
  static Rgba8 At(const Image& frame, float x, float y) {
    // Fractions are cut off and rows run top down: y 30.5 of 480 reads row 449.
    return frame.GetPixel(static_cast<int>(x), frame.Height() - 1 - static_cast<int>(y));
  }

  std::shared_ptr<Sprite> MakeSprite(Image pixels, const std::string& name) {
    auto sprite = Sprite::Create(std::move(pixels), name);
    owned.push_back(sprite);
    return sprite;
  }

  testsupport::TempDataFolder prefsFolder{"ui-prefs"};
  std::unique_ptr<HeadlessPlatform> platform;
  // Keeps sprites alive for the whole test, since images are handed bare pointers to them.
  std::vector<std::shared_ptr<Sprite>> owned;
};

}  // namespace engine::test
