/*
 * Checks component picking, random draws and the mapping of world or screen points into UI
 * coordinates. The plain tests need no scene; the random ones seed the engine's shared generator
 * first so that results repeat. The UI fixture builds a camera and a canvas holding a panel
 * holding a target, and the tests then vary the canvas mode or the hierarchy. Mapped points are
 * expressed in the rectangle of the target's parent, and a point that cannot be mapped comes back
 * as NaN in both components.
 */
#include "framework/helpers/VectorHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Statics.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Solvane::Helpers::VectorHelper;

TEST(VectorHelperTest, SwizzlesAndWithPickAndReplaceComponents) {
  const Vector3 v(1, 2, 3);
  EXPECT_EQ(VectorHelper::XY(v), Vector2(1, 2));
  EXPECT_EQ(VectorHelper::XZ(v), Vector2(1, 3));
  EXPECT_EQ(VectorHelper::YZ(v), Vector2(2, 3));
  EXPECT_EQ(VectorHelper::YX(v), Vector2(2, 1));
  EXPECT_EQ(VectorHelper::ZX(v), Vector2(3, 1));
  EXPECT_EQ(VectorHelper::ZY(v), Vector2(3, 2));
  EXPECT_EQ(VectorHelper::With(v, std::nullopt, 5.0f), Vector3(1, 5, 3));
  EXPECT_EQ(VectorHelper::With(v), v);
  // An explicit 0 is a real replacement; std::nullopt or a left-out argument keeps the component.
  EXPECT_EQ(VectorHelper::With(v, 0.0f, std::nullopt, -1.0f), Vector3(0, 2, -1));
}

TEST(VectorHelperTest, RandomDrawsStayInTheirRangesEndsIncluded) {
  engine::Random::InitState(11);
  EXPECT_EQ(VectorHelper::Random(Vector2(2, 2)), 2);
  // Equal bounds leave one possible result, which also shows that the first argument (9, 9, 9) has
  // no influence on it.
  EXPECT_EQ(VectorHelper::RandomRange(Vector3(9, 9, 9), Vector3(1, 2, 3), Vector3(1, 2, 3)), Vector3(1, 2, 3));
  for (int i = 0; i < 200; ++i) {
    float f = VectorHelper::Random(Vector2(-1, 1));
    EXPECT_TRUE(f >= -1 && f <= 1) << f;
    Vector3 r = VectorHelper::RandomRange(Vector3(), Vector3(0, 0, 0), Vector3(1, 1, 1));
    for (float c : {r.x, r.y, r.z}) EXPECT_TRUE(c >= 0 && c <= 1) << c;
  }
}

// Seeds the generator, draws three values by hand, then seeds it again the same way. The helper
// matches only if it makes the same three draws in the same order; the ranges differ per axis so
// that a swapped order shows.
TEST(VectorHelperTest, RandomRangeDrawsXThenYThenZFromTheSharedSource) {
  engine::Random::InitState(5);
  const float x = engine::Random::Range(0.0f, 1.0f);
  const float y = engine::Random::Range(10.0f, 20.0f);
  const float z = engine::Random::Range(100.0f, 200.0f);
  engine::Random::InitState(5);
  EXPECT_EQ(VectorHelper::RandomRange(Vector3(), Vector3(0, 10, 100), Vector3(1, 20, 200)), Vector3(x, y, z));
}

// A 1080x1920 window, so canvas units are pixels; a main camera of size 5 at z = -10.
class VectorHelperUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::Screen::SetSize(1080, 1920);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    auto* go = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas_ = go->AddComponent<engine::Canvas>();
    panel_ = MakeRect("Panel", canvas_->transform());
    // The panel is off centre so that its coordinates differ from the canvas's, and the target has
    // its own offset, which must not appear in the mapped results.
    panel_->setAnchoredPosition({100, 0});
    target_ = MakeRect("Target", panel_);
    target_->setAnchoredPosition({30, 40});
    // Brings the canvas layout up to date before a test maps points through it.
    engine::Canvas::ForceUpdateCanvases();
  }
  void TearDown() override {
    // Puts back a 540x960 window so the size set above does not carry over into later tests.
    engine::Screen::SetSize(540, 960);
    testsupport::ResetStatics();
  }
  static engine::RectTransform* MakeRect(const char* name, engine::Transform* parent) {
    // The downcast holds because the object is created with a RectTransform as its transform.
    // Parenting with false keeps local values as they are.
    auto* rt = static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name)->transform());
    rt->SetParent(parent, false);
    return rt;
  }
  Vector2 Map(const Vector3& position, bool isWorld) {
    // The first argument is an arbitrary (7, 7); no expected result below contains it.
    return VectorHelper::TransformWorldToUIPos(Vector2(7, 7), position, target_, isWorld);
  }
  // NaN compares unequal even to itself, so a failed mapping needs this check and not EXPECT_EQ.
  static bool IsNaN(const Vector2& v) { return std::isnan(v.x) && std::isnan(v.y); }

  engine::Camera* camera_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::RectTransform* panel_ = nullptr;
  engine::RectTransform* target_ = nullptr;
};

TEST_F(VectorHelperUITest, OverlayPointsMapIntoTheTargetsParentRectangle) {
  // Screen centre (540, 960) is the canvas centre; the panel sits 100 to its right.
  EXPECT_EQ(Map(Vector3(640, 960, 0), false), Vector2(0, 0));
  // x: 540 - 540 - 100 = -100. y: 1000 - 960 = 40.
  EXPECT_EQ(Map(Vector3(540, 1000, 0), false), Vector2(-100, 40));
  // World origin projects to the screen centre through the main camera.
  EXPECT_EQ(Map(Vector3(0, 0, 0), true), Vector2(-100, 0));
  EXPECT_TRUE(IsNaN(Map(Vector3(0, 0, -20), true)));  // behind the camera
}

TEST_F(VectorHelperUITest, ScreenCameraCanvasRefusesPointsBehindItsCamera) {
  canvas_->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas_->setWorldCamera(camera_);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(IsNaN(Map(Vector3(0, 0, -20), true)));
  // The counter-case: a point in front of the same camera still maps, so the refusal depends on
  // depth and not on the canvas mode.
  EXPECT_FALSE(IsNaN(Map(Vector3(0, 0, 0), true)));
}

TEST_F(VectorHelperUITest, WorldCanvasPositionsMapThroughTheCanvasRectangle) {
  canvas_->setRenderMode(engine::RenderMode::WorldSpace);
  target_->SetParent(canvas_->transform(), false);  // no parent rectangle of its own but the canvas
  canvas_->transform()->setPosition({2, 1, 0});
  engine::Canvas::ForceUpdateCanvases();
  // With the canvas at (2, 1, 0), the point (3, 1.5, 0) lies 1 to the right and 0.5 up in its
  // rectangle.
  const Vector2 local = Map(Vector3(3, 1.5f, 0), true);
  EXPECT_NEAR(local.x, 1, 1e-4f);
  EXPECT_NEAR(local.y, 0.5f, 1e-4f);
}

TEST_F(VectorHelperUITest, ATargetOutsideEveryCanvasCannotBeMapped) {
  // A null parent leaves the rectangle at the top of the hierarchy, with no canvas above it.
  auto* loose = MakeRect("Loose", nullptr);
  EXPECT_TRUE(IsNaN(VectorHelper::TransformWorldToUIPos(Vector2(), Vector3(), loose, true)));
}

}  // namespace
