#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/data/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace engine::test {

// What a hint button's click list calls with the button's own rect transform.
class HintProbe : public Behaviour {
 public:
  std::vector<std::string> pressed;
  void Pressed(RectTransform* rt) { pressed.push_back(rt ? rt->gameObject()->name() : "null"); }
};

ENGINE_REGISTER_TYPE(HintProbe, Behaviour, METHOD(Pressed))

namespace {

class UIDataTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    DataLayer::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/engine/ui/fixtures");
  }
};

TEST_F(UIDataTest, ATemplateOfUIComponentsLoadsWiresItsClickListAndLaysOutOnACanvas) {
  GameObject* original = Assets::LoadTemplate("templates/hint_button.template.json").get();
  ASSERT_NE(original, nullptr);
  Canvas* canvas = MakeCanvas();
  GameObject* hint = Instantiate(original, canvas->transform());
  auto* rt = dynamic_cast<RectTransform*>(hint->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-40, 40));
  // Bottom-right corner 40 units in from the canvas corner: window pixels (260, 10), 100x50.
  const auto corners = rt->GetWorldCorners();
  EXPECT_EQ(Vector2(corners[0]), Vector2(160, 10));
  EXPECT_EQ(Vector2(corners[2]), Vector2(260, 60));

  auto* image = hint->GetComponent<UIImage>();
  EXPECT_EQ(image->type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  auto* label = hint->GetComponentInChildren<TextLabel>();
  label->ForceMeshUpdate();
  EXPECT_EQ(label->characterCount(), 6);
  ASSERT_NE(label->spriteSet(), nullptr);
  EXPECT_TRUE(label->spriteSet()->Get(0)->HasPixels());

  const Image frame = Frame();
  EXPECT_EQ(At(frame, 170, 30), (Rgba8{0x30, 0x60, 0xD0, 255}));  // the filled left half
  EXPECT_EQ(At(frame, 255, 15), kBackdrop);                        // the empty right half

  auto* probe = hint->GetComponent<HintProbe>();
  Tap({250, 20});  // the empty half still takes the click: the rectangle is the target
  EXPECT_EQ(probe->pressed, std::vector<std::string>{"HintButton"});
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_TRUE(hint->GetComponent<Button>()->onClick().entries().size() == 2);
}

}  // namespace
}  // namespace engine::test
