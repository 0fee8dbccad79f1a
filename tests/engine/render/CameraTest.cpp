#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine::test {
namespace {

void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST_F(RenderTest, MainIsTheFirstEnabledTaggedCameraOfAnActiveObject) {
  EXPECT_EQ(Camera::main(), camera);
  Camera* second = MakeCamera("second", {}, true);
  Camera* untagged = MakeCamera("untagged", {}, false);
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(Camera::main(), second);
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  untagged->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), untagged);
  Object::DestroyImmediate(untagged->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, ScreenViewportAndWorldPointsConvertBothWays) {
  camera->transform()->setPosition({1, 2, -10});
  EXPECT_EQ(camera->pixelWidth(), kWidth);
  EXPECT_EQ(camera->pixelHeight(), kHeight);
  EXPECT_FLOAT_EQ(camera->aspect(), 160.0f / 240.0f);
  struct Case {
    Vector3 screen;  // bottom-up pixels, z = depth from the camera
    Vector3 world;
    const char* what;
  };
  // Half height 3 and half width 2 around the camera's (1, 2); depth 10 reaches z = 0.
  const Case cases[] = {
      {{80, 120, 10}, {1, 2, 0}, "centre"},
      {{0, 0, 10}, {-1, -1, 0}, "bottom-left corner"},
      {{160, 240, 10}, {3, 5, 0}, "top-right corner"},
      {{120, 60, 4}, {2, 0.5f, -6}, "a nearer depth"},
      {{40, 200, 0}, {0, 4, -10}, "depth 0 is the camera's plane"},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, c.what);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.what);
    const Vector3 viewport{c.screen.x / kWidth, c.screen.y / kHeight, c.screen.z};
    ExpectNear(camera->WorldToViewportPoint(c.world), viewport, c.what);
    ExpectNear(camera->ViewportToWorldPoint(viewport), c.world, c.what);
  }
}

TEST_F(RenderTest, ATurnedCameraTurnsItsConversionsAndItsPicture) {
  camera->transform()->setEulerAngles({0, 0, 90});  // the camera's up now points to world -x
  ExpectNear(camera->transform()->up(), {-1, 0, 0}, "up axis");
  ExpectNear(camera->ScreenToWorldPoint({80, 240, 10}), {-3, 0, 0}, "top edge centre");
  ExpectNear(camera->ScreenToWorldPoint({160, 120, 10}), {0, 2, 0}, "right edge centre");
  for (const Vector3 world : {Vector3(0.3f, -1.2f, 0), Vector3(-2, 1.5f, 3)})
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, "round trip");

  auto square = Square({240, 240, 240, 255});
  Place("marker", Ref<Sprite>(square.get()), {-2, 0, 0});
  const Image f = Frame();
  // World (-2, 0) lies two units above the screen's centre.
  EXPECT_LE(ChannelDistance(f.GetPixel(80, 120 - 80), {240, 240, 240, 255}), 2);
  EXPECT_LE(ChannelDistance(f.GetPixel(150, 120), kBackground), 2);
}

// A layout made for a wider screen keeps its sides on a narrower one: the camera sees more
// height instead.
TEST_F(RenderTest, AMinimumVisibleWidthWidensTheViewOnNarrowerScreensOnly) {
  struct Case {
    float minWidth;
    int screenWidth;
    Vector3 topRight;  // world point of the screen's top-right corner
    const char* what;
  };
  // The camera's half height is 3; 160x240 shows 4 units across.
  const Case cases[] = {
      {0, 160, {2, 3, 0}, "no minimum"},
      {4, 160, {2, 3, 0}, "the width already in view"},
      {8, 160, {4, 6, 0}, "twice the width: twice the height"},
      {4, 120, {2, 4, 0}, "a narrower screen"},
      {4, 320, {4, 3, 0}, "a wider screen keeps its height"},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.screenWidth, kHeight);
    camera->setMinVisibleWidth(c.minWidth);
    const Vector3 corner{static_cast<float>(c.screenWidth), kHeight, 10};
    ExpectNear(camera->ScreenToWorldPoint(corner), c.topRight, c.what);
    ExpectNear(camera->WorldToScreenPoint(c.topRight), corner, c.what);
  }

  Screen::SetSize(kWidth, kHeight);
  camera->setMinVisibleWidth(8);
  auto square = Square({240, 240, 240, 255});
  Place("near the side", Ref<Sprite>(square.get()), {3.5f, 0, 0});
  const Image f = Frame();
  // 20 pixels a unit: x = 3.5 lands at 80 + 70; without the minimum it would be off-screen.
  EXPECT_LE(ChannelDistance(f.GetPixel(150, 120), {240, 240, 240, 255}), 2);
  EXPECT_LE(ChannelDistance(f.GetPixel(80, 120), kBackground), 2);
}

TEST_F(RenderTest, ConversionsFollowTheScreenSize) {
  Screen::SetSize(320, 240);  // landscape: twice as wide, same height
  ExpectNear(camera->ScreenToWorldPoint({320, 240, 10}), {4, 3, 0}, "top-right corner");
  EXPECT_FLOAT_EQ(camera->aspect(), 320.0f / 240.0f);
}

}  // namespace
}  // namespace engine::test
