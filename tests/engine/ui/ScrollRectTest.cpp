// The scroll view from its data file: dragging the content along its axis, elastic and clamped
// edges, the normalised position, drags that take over from a button's click, clipping of
// what lies outside the viewport (drawn and hit), and views destroyed in the middle of a drag.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"

namespace engine::test {
namespace {

// On a 540x960 window a canvas unit is half a pixel. The view, 700x900 units, covers window
// pixels 95..445 across and 255..705 up; its eight rows of 180 units sit 200 apart.
class ScrollRectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Open(540, 960);
    DataLayer::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/engine/ui/fixtures");
    canvas_ = MakeCanvas();
    view_ = Instantiate(Assets::LoadTemplate("templates/scroll_view.template.json").get(), canvas_->transform())
                ->GetComponent<ScrollRect>();
    Canvas::ForceUpdateCanvases();
  }

  static void Move(const Vector2& p) { StepWith([p] { Input::OnPointerEvent({PointerAction::Move, p.x, Screen::height() - p.y}); }); }
  // Press, move in steps of `step` until `by` away, and (unless asked not to) release there.
  static void Drag(Vector2 from, const Vector2& by, int steps = 4, bool release = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Release(from + by);
  }
  float ContentY() const { return view_->content()->anchoredPosition().y; }
  Button* Row(int number) const {
    return view_->content()->Find("Row " + std::to_string(number))->gameObject()->GetComponent<Button>();
  }

  Canvas* canvas_ = nullptr;
  ScrollRect* view_ = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongItsAxisOnlyAndSetsTheNormalisedPosition) {
  ASSERT_NE(view_, nullptr);
  EXPECT_NE(view_->content(), nullptr);
  EXPECT_FALSE(view_->horizontal());
  EXPECT_FLOAT_EQ(view_->verticalNormalizedPosition(), 1.0f);  // the top shows

  // Up and to the side by (40, 175) pixels: 350 units up, nothing across.
  Drag({270, 480}, {40, 175});
  EXPECT_NEAR(ContentY(), 350.0f, 1e-3f);
  EXPECT_FLOAT_EQ(view_->content()->anchoredPosition().x, 0.0f);
  EXPECT_NEAR(view_->verticalNormalizedPosition(), 0.5f, 1e-5f);
  Engine::StepFrames(30);
  EXPECT_NEAR(ContentY(), 350.0f, 1e-3f);  // within its bounds, nothing pulls it

  view_->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 700.0f, 1e-3f);  // the bottom rows show
  EXPECT_NEAR(view_->normalizedPosition().y, 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, PastAnEdgeElasticContentGivesWayAndSpringsBackWhileClampedContentStops) {
  struct Case {
    ScrollRect::MovementType type;
    bool givesWay;
  };
  for (const Case c : {Case{ScrollRect::MovementType::Elastic, true}, Case{ScrollRect::MovementType::Clamped, false}}) {
    view_->setMovementType(c.type);
    view_->content()->setAnchoredPosition({0, 0});
    // 200 units down past the top edge, held.
    Drag({270, 480}, {0, -100}, 4, false);
    if (c.givesWay) {
      EXPECT_LT(ContentY(), -20.0f);
      EXPECT_GT(ContentY(), -200.0f);  // less than the pointer moved
    } else {
      EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    }
    Release({270, 380});
    Engine::StepFrames(30);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
  }
}

TEST_F(ScrollRectTest, APressThatMovesPastTheThresholdScrollsInsteadOfClicking) {
  int clicks = 0;
  Row(3)->onClick().AddListener([&] { ++clicks; });
  // Row 3 spans window y 410..500 at first.
  Drag({270, 440}, {0, EventSystem::kDragThreshold / 2});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);

  Drag({270, 440}, {0, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(ContentY(), 40.0f, 1e-3f);
  EXPECT_FALSE(Row(3)->IsPressed());
}

TEST_F(ScrollRectTest, WhatLiesOutsideTheViewportIsNeitherDrawnNorHit) {
  // The rows are 800 units across in a 700-unit viewport, and rows 5 to 8 hang below it.
  int clicks = 0;
  for (int n = 1; n <= 8; ++n) Row(n)->onClick().AddListener([&] { ++clicks; });
  const Image frame = Frame();
  EXPECT_EQ(At(frame, 90, 655), kBackdrop);    // row 1's overhang, left of the view
  EXPECT_EQ(At(frame, 450, 655), kBackdrop);   // and right of it
  EXPECT_EQ(At(frame, 270, 170), kBackdrop);   // row 6, below the view
  EXPECT_NE(At(frame, 100, 655), kBackdrop);   // row 1 inside the view
  Tap({90, 655});
  Tap({270, 170});
  EXPECT_EQ(clicks, 0);
  Tap({100, 655});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, MasksInsideMasksClipToBoth) {
  auto* inner = MakeRect("Inner", view_->content()->Find("Row 1"), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {400, 100}});
  inner->gameObject()->AddComponent<RectMask2D>();
  ViewMapping view = canvas_->View(540, 960);
  // The inner mask spans units -500..-100 across the view's middle, so the view's edge at -350 cuts it.
  const PixelRect clip = inner->gameObject()->GetComponent<RectMask2D>()->ScreenClip(view);
  EXPECT_EQ(clip, (PixelRect{95, 280, 125, 50}));
}

TEST_F(ScrollRectTest, AViewDestroyedMidDragEndsTheDragQuietly) {
  LogCapture log;
  Drag({270, 480}, {0, 60}, 2, false);
  EXPECT_TRUE(view_->IsDragging());
  Object::Destroy(view_->gameObject());
  Move({270, 560});
  Move({270, 600});
  Release({270, 600});
  Engine::StepFrames(2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(EventSystem::pressedObject(), nullptr);
}

}  // namespace
}  // namespace engine::test
