// Scrolling a scroll view to one of its rows: the content position that shows a child, read
// after the layouts are brought up to date, and the linear, unawaited tween there, down to the
// picture of the view clipped to its viewport.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFixture.h"
#include "framework/helpers/RectTransformHelper.h"
#include "support/Golden.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Solvane::Helpers::RectTransformHelper;

// The engine's UI fixture scroll view on a 540x960 window (half a pixel per canvas unit): a
// 700x900 viewport over eight 200-unit rows, the top row showing; row 5 is the gold one.
class ScrollToChildTest : public engine::test::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Open(540, 960);
    engine::DataLayer::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/engine/ui/fixtures");
    canvas_ = MakeCanvas();
    view_ = engine::Instantiate(engine::Assets::LoadTemplate("templates/scroll_view.template.json").get(),
                                canvas_->transform())
                ->GetComponent<engine::ScrollRect>();
  }
  void TearDown() override {
    engine::Time::setTimeScale(1);
    UITest::TearDown();
  }
  RectTransform* Row(int number) const {
    return static_cast<RectTransform*>(view_->content()->Find("Row " + std::to_string(number)));
  }
  float ContentY() const { return view_->content()->localPosition().y; }

  engine::Canvas* canvas_ = nullptr;
  engine::ScrollRect* view_ = nullptr;
};

TEST_F(ScrollToChildTest, ThePositionCancelsTheViewportsAndTheChildsPlacesAsTheLayoutStandsNow) {
  // Stretched over the canvas, the view's size follows the window, which only a layout pass
  // brings in.
  auto* rect = static_cast<RectTransform*>(view_->transform());
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({1, 1});
  rect->setSizeDelta({-380, -1020});
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(RectTransformHelper::GetPositionFromScrollRectChild(view_, Row(5)), Vector2(350, 450));

  Resize(540, 1200);  // 2400 canvas units tall now, so the view is 1380 tall
  const Vector2 p = RectTransformHelper::GetPositionFromScrollRectChild(view_, Row(5));
  const Vector3 viewport = view_->viewport()->localPosition();
  EXPECT_EQ(viewport, Vector3(-350, 690, 0));
  EXPECT_EQ(p, Vector2(350, -690 + 900));
}

TEST_F(ScrollToChildTest, TheContentMovesThereEvenlyInGameTimeWhileTheCallerGoesOn) {
  RectTransformHelper::ScrollToChild(view_, Row(5), 0.4f);
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);  // started, not awaited
  engine::Engine::Step();
  // 450 units over 24 frames: no snapping to whole units on the way.
  EXPECT_NEAR(ContentY(), 18.75f, 1e-4f);
  engine::Engine::StepFrames(11);
  EXPECT_NEAR(ContentY(), 225.0f, 1e-3f);
  engine::Time::setTimeScale(0);
  engine::Engine::StepFrames(30);
  EXPECT_NEAR(ContentY(), 225.0f, 1e-3f);
  engine::Time::setTimeScale(1);
  engine::Engine::StepFrames(12);
  EXPECT_FLOAT_EQ(ContentY(), 450.0f);
  EXPECT_FLOAT_EQ(view_->content()->localPosition().x, 350.0f);
}

TEST_F(ScrollToChildTest, AViewScrolledToItsFifthRowShowsItInTheMiddleClippedToTheViewport) {
  RectTransformHelper::ScrollToChild(view_, Row(5));
  engine::Engine::StepFrames(31);
  const engine::Image frame = Frame();
  // Row 5 sits in the middle of the viewport; rows 3 and 7 are cut by its top and bottom edges.
  EXPECT_EQ(At(frame, 120, 480), (engine::Rgba8{0xF0, 0xB0, 0x30, 255}));
  EXPECT_EQ(At(frame, 270, 720), engine::test::kBackdrop);
  testsupport::ExpectMatchesGolden(frame, "scroll_to_child");
}

}  // namespace
