// The overlay filter that lets touches through a rectangular hole.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/UIImage.h"
#include "game/ui/UICutoutRaycast.h"

namespace hudtest {
namespace {

using engine::Vector2;

// Builds one overlay whose image and cutout filter share an object, so a test can ask the filter
// directly or go through the image's own raycast.
class UICutoutRaycastTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // An overlay covering (-200, -200)..(200, 200) with a hole from (0, 0) to (100, 100).
    overlay_ = MakeRect("Overlay");
    overlay_->setSizeDelta({400, 400});
    image_ = overlay_->gameObject()->AddComponent<engine::UIImage>();
    filter_ = overlay_->gameObject()->AddComponent<UICutoutRaycast>();
    hole_ = MakeRect("Hole", overlay_);
    // With the pivot in the lower left corner, the anchored position is that corner: the 100 by
    // 100 hole spans 0..100 on both axes instead of -50..50.
    hole_->setPivot({0, 0});
    hole_->setSizeDelta({100, 100});
    hole_->setAnchoredPosition({0, 0});
    hole_->UpdateLayoutFromRoot();
    filter_->cutoutArea = hole_;
  }

  engine::RectTransform* overlay_ = nullptr;
  engine::RectTransform* hole_ = nullptr;
  engine::UIImage* image_ = nullptr;
  UICutoutRaycast* filter_ = nullptr;
};

TEST_F(UICutoutRaycastTest, HoleIncludesLeftAndBottomEdgesAndExcludesRightAndTop) {
  struct Case {
    Vector2 point;
    bool taken;
  };
  // Here `taken` means the overlay keeps the touch. The range is half-open: 0 and 99.5 fall in the
  // hole, 100 does not.
  for (const Case& c : {Case{{0, 0}, false}, Case{{50, 50}, false}, Case{{99.5f, 99.5f}, false},
                        Case{{100, 50}, true}, Case{{50, 100}, true}, Case{{-0.5f, 50}, true},
                        Case{{50, -0.5f}, true}, Case{{150, 150}, true}}) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(filter_->IsRaycastLocationValid(c.point, nullptr), c.taken);
  }
}

TEST_F(UICutoutRaycastTest, ImageRaycastPassesThroughTheHoleOnly) {
  EXPECT_FALSE(image_->Raycast({10, 10}, nullptr));
  EXPECT_TRUE(image_->Raycast({-100, 10}, nullptr));
  // The same point is now blocked, which shows that the hole comes from the filter and not from
  // the image.
  filter_->setEnabled(false);
  EXPECT_TRUE(image_->Raycast({10, 10}, nullptr));
}

TEST_F(UICutoutRaycastTest, WithoutAHoleOrAfterItIsGoneEverythingIsTaken) {
  filter_->cutoutArea = nullptr;
  EXPECT_TRUE(filter_->IsRaycastLocationValid({10, 10}, nullptr));
  filter_->cutoutArea = hole_;
  // The field still refers to the destroyed hole here, unlike the plain null above; both must
  // count as no hole.
  engine::Object::DestroyImmediate(hole_->gameObject());
  EXPECT_TRUE(filter_->IsRaycastLocationValid({10, 10}, nullptr));
}

}  // namespace
}  // namespace hudtest
