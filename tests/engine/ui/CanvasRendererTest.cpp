#include "engine/ui/CanvasRenderer.h"

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"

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

TEST_F(UITest, AnOverlayCanvasCoversAWorldSpaceCanvasMadeLaterOrSortedHigher) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->setOrthographicSize(3);
  Canvas* popup = MakeCanvas("Popup", 0);
  UIImage* panel = MakeImage("panel", popup->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}},
                             ColourOf(kPanel));
  // A sign in the world, four units square round the origin: 320 window pixels, wider than the
  // window and 160 pixels above and below its middle.
  Canvas* sign = MakeCanvas("Sign", 5);
  sign->setRenderMode(RenderMode::WorldSpace);
  // Made as an overlay, it was fitted to the screen; in the world it stands at the origin.
  sign->rectTransform()->setLocalScale({1, 1, 1});
  sign->rectTransform()->setPosition({0, 0, 0});
  sign->rectTransform()->setSizeDelta({4, 4});
  UIImage* board = MakeImage("board", sign->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, ColourOf(kBehind));
  panel->setRaycastTarget(true);
  board->setRaycastTarget(true);
  Canvas::ForceUpdateCanvases();

  WorldRenderer::Draw(platform->Renderer());
  const Image frame = platform->Renderer().ReadPixels();
  EXPECT_EQ(At(frame, 135, 240), kPanel);  // the popup over the sign
  EXPECT_EQ(At(frame, 135, 340), kBehind);  // the sign round it
  // A press on the popup reaches it first.
  const std::vector<RaycastResult> hits = EventSystem::RaycastAll(Vector2(135, 240));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits.front().gameObject->name(), "panel");
  EXPECT_EQ(hits.back().gameObject->name(), "board");
}

}  // namespace
}  // namespace engine::test
