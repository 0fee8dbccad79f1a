/*
 * Checks how a rectangle is moved under a canvas, for overlay and camera render modes. The fixture
 * builds a tagged camera, a canvas and an unparented item, and each test compares the item's
 * parent and position after the call.
 */
#include "framework/helpers/RectTransformHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Statics.h"

namespace {

using engine::Vector3;
using Solvane::Helpers::RectTransformHelper;

class RectTransformHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    canvas_ = engine::GameObject::Create<engine::RectTransform>("Canvas")->AddComponent<engine::Canvas>();
    item_ = static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>("Item")->transform());
    // The z of 3 is nonzero so that a test can tell whether it was dropped.
    item_->setPosition({1, 2, 3});
  }
  void TearDown() override { testsupport::ResetStatics(); }

  // These objects belong to the engine, so the pointers must not be used after the reset in
  // TearDown.
  engine::Camera* camera_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::RectTransform* item_ = nullptr;
};

TEST_F(RectTransformHelperTest, OverlayCanvasesTakeTheRectangleEitherWay) {
  // No render mode is set, so this runs on the canvas default.
  RectTransformHelper::SetParentCanvas(item_, canvas_, true);
  EXPECT_EQ(item_->parent(), canvas_->transform());
  EXPECT_EQ(item_->position(), Vector3(1, 2, 3));
}

TEST_F(RectTransformHelperTest, CameraCanvasesMoveTheRectangleToItsScreenPointOnlyWhenAsked) {
  canvas_->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas_->setWorldCamera(camera_);
  RectTransformHelper::SetParentCanvas(item_, canvas_);
  EXPECT_EQ(item_->parent(), nullptr);  // left as it is
  EXPECT_EQ(item_->position(), Vector3(1, 2, 3));

  // The same call with the flag set now changes both parent and position.
  RectTransformHelper::SetParentCanvas(item_, canvas_, true);
  EXPECT_EQ(item_->parent(), canvas_->transform());
  // The expected point is projected from z 0, not from the item's own 3: depth is discarded before
  // the conversion to screen space.
  EXPECT_EQ(item_->position(), camera_->WorldToScreenPoint(Vector3(1, 2, 0)));
}

}  // namespace
