#include "engine/ui/CanvasRenderer.h"

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace engine::test {
namespace {

constexpr Rgba8 kWorld{200, 40, 200, 255};
constexpr Rgba8 kPanel{40, 120, 220, 255};
constexpr Rgba8 kBadge{250, 210, 40, 255};
constexpr Rgba8 kBehind{90, 220, 90, 255};

Color ColourOf(Rgba8 c) { return Color::FromRGBA32(c.r, c.g, c.b); }

TEST_F(UITest, CanvasesDrawOverTheWorldInSortingThenHierarchyOrder) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->setOrthographicSize(3);
  // A world sprite two units wide at the origin: window pixels 55..215 across the middle.
  auto square = MakeSprite(Image(8, 8, kWorld), "world square");
  square->setPixelsPerUnit(4);
  GameObject* piece = GameObject::Create("piece");
  piece->AddComponent<SpriteRenderer>()->setSprite(Ref<Sprite>(square.get()));

  Canvas* hud = MakeCanvas("HUD", 1);
  MakeImage("panel", hud->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400}}, ColourOf(kPanel));
  // A sprite renderer inside a screen-space canvas draws with the UI, after the panel it follows.
  auto dot = MakeSprite(Image(4, 4, kBadge), "badge");
  dot->setPixelsPerUnit(1);
  RectTransform* badge = MakeRect("badge", hud->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}});
  badge->gameObject()->AddComponent<SpriteRenderer>()->setSprite(Ref<Sprite>(dot.get()));
  badge->setLocalScale({10, 10, 1});  // 4 sprite units at a quarter pixel each: 10 pixels wide
  // Made later but sorted lower: under the HUD, over the world.
  Canvas* back = MakeCanvas("Backdrop", 0);
  MakeImage("strip", back->transform(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 80}}, ColourOf(kBehind));

  WorldRenderer::Draw(platform->Renderer());
  const Image frame = platform->Renderer().ReadPixels();
  EXPECT_EQ(At(frame, 135, 305), kWorld);   // world sprite above the panel and the strip
  EXPECT_EQ(At(frame, 20, 240), kBehind);   // the low canvas covers the world
  EXPECT_EQ(At(frame, 120, 255), kPanel);   // the high canvas covers the low one
  EXPECT_EQ(At(frame, 135, 240), kBadge);   // the renderer in the canvas, in hierarchy order
  EXPECT_EQ(At(frame, 142, 240), kPanel);   // and at the canvas's scale, not the camera's
}

}  // namespace
}  // namespace engine::test
