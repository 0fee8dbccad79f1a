#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "UIFixture.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::test {

// Records what a designer-bound click list calls.
class ClickProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Clicked() { calls.push_back("Clicked"); }
  void ClickedWith(RectTransform* rt) { calls.push_back(rt ? rt->gameObject()->name() : "null"); }
};

ENGINE_REGISTER_TYPE(ClickProbe, Behaviour, METHOD(Clicked), METHOD(ClickedWith))

namespace {

// Lets the pointer through a rectangular hole, as an overlay with a cut-out window does.
class HoleFilter : public Behaviour, public RaycastFilter {
 public:
  RectTransform* hole = nullptr;
  bool IsRaycastLocationValid(const Vector2& sp, const Camera* camera) const override {
    Vector2 local;
    if (!hole || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*hole, sp, camera, local)) return true;
    const Rect r = hole->rect();
    return !(local.x >= r.xMin() && local.x < r.xMax() && local.y >= r.yMin() && local.y < r.yMax());
  }
};

// Destroys another object while the raycast asks it, and lets the pointer through.
class DestroyingFilter : public Behaviour, public RaycastFilter {
 public:
  Ref<GameObject> victim;
  bool IsRaycastLocationValid(const Vector2&, const Camera*) const override {
    if (GameObject* v = victim.get()) Object::DestroyImmediate(v);
    return false;
  }
};

class PointerLog : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

class WorldPointer : public Behaviour {
 public:
  int presses = 0;

 protected:
  void Update() override { presses += Input::GetMouseButtonDown(0) ? 1 : 0; }
};

// Canvas units are 4 window pixels at 270x480; all points below are window pixels.
class ClickTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    popup = MakeButton("popup", MakeCanvas("Popup Canvas", 1)->transform(), {250, 150}, {200, 200});
    Canvas* hud = MakeCanvas("HUD");
    under = MakeButton("under", hud->transform(), {-100, 0}, {400, 400});
    over = MakeButton("over", hud->transform(), {100, 0}, {400, 400});
  }

  // A coloured image with a button that counts its clicks; `centre` in canvas units from the middle.
  Button* MakeButton(const std::string& name, Transform* parent, const Vector2& centre, const Vector2& size) {
    UIImage* image = MakeImage(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size}, Color::white);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  std::vector<std::string> TapAt(const Vector2& p) {
    clicks.clear();
    Tap(p);
    return clicks;
  }

  // Points in window pixels: the canvas centre is (135, 240).
  static constexpr Vector2 kUnderOnly{95, 240};    // 160 units left of the centre
  static constexpr Vector2 kOverlap{135, 240};     // both HUD buttons
  static constexpr Vector2 kPopupArea{190, 270};   // the popup over the "over" button
  std::vector<std::string> clicks;
  Button* popup = nullptr;
  Button* under = nullptr;
  Button* over = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ClickTest, TheTopmostTargetTakesTheClick) {
  EXPECT_EQ(TapAt(kUnderOnly), Names{"under"});
  EXPECT_EQ(TapAt(kOverlap), Names{"over"});  // the later sibling draws on top
  EXPECT_EQ(TapAt(kPopupArea), Names{"popup"});  // the higher canvas wins although it was made first
  EXPECT_EQ(TapAt({5, 5}), Names{});

  Names order;
  for (const RaycastResult& hit : EventSystem::RaycastAll(kPopupArea)) order.push_back(hit.gameObject->name());
  EXPECT_EQ(order, (Names{"popup", "over"}));
  EXPECT_FALSE(EventSystem::RaycastAll(kPopupArea).front().worldPosition == Vector3::zero);
}

TEST_F(ClickTest, AGraphicDestroyedDuringTheRaycastIsPassedOver) {
  auto* filter = over->gameObject()->AddComponent<DestroyingFilter>();
  filter->victim = under->gameObject();
  EXPECT_EQ(TapAt(kOverlap), Names{});
  filter->victim.reset();
  EXPECT_EQ(TapAt(kUnderOnly), Names{});
  EXPECT_EQ(TapAt(kPopupArea), Names{"popup"});
}

TEST_F(ClickTest, ANonInteractableOrSwitchedOffButtonGetsNothing) {
  over->setInteractable(false);
  EXPECT_EQ(TapAt(kOverlap), Names{});  // its image still covers the button below
  EXPECT_EQ(TapAt(kUnderOnly), Names{"under"});
  over->setInteractable(true);
  over->setEnabled(false);
  EXPECT_EQ(TapAt(kOverlap), Names{});
  over->gameObject()->SetActive(false);  // a screen switched off is not there at all
  EXPECT_EQ(TapAt(kOverlap), Names{"under"});
  popup->transform()->parent()->gameObject()->SetActive(false);
  EXPECT_EQ(TapAt(kPopupArea), Names{});
}

TEST_F(ClickTest, AFilteredPointOrANonTargetImagePassesToWhatLiesBelow) {
  // A 100x100 unit hole whose bottom-left corner sits on the overlap point.
  RectTransform* hole = MakeRect("hole", over->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 0}, {100, 100}});
  over->gameObject()->AddComponent<HoleFilter>()->hole = hole;
  EXPECT_EQ(TapAt(kOverlap), Names{"under"});               // local (0, 0): in the hole
  EXPECT_EQ(TapAt({kOverlap.x + 25, kOverlap.y + 12.5f}), Names{"over"});  // local (100, 50): its right edge
  EXPECT_EQ(TapAt({kOverlap.x + 10, kOverlap.y - 10}), Names{"over"});     // below the hole

  over->GetComponent<UIImage>()->setRaycastTarget(false);
  EXPECT_EQ(TapAt({kOverlap.x + 10, kOverlap.y - 10}), Names{"under"});
}

TEST_F(ClickTest, AClickNeedsTheReleaseOverThePressedObjectAndHandlersMayBeOnAParent) {
  auto* log = under->gameObject()->AddComponent<PointerLog>();
  MakeImage("icon", under->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {80, 80}}, Color::red);
  Press(kUnderOnly);  // on the icon, which has no handler of its own
  EXPECT_EQ(EventSystem::pressedObject(), under->gameObject());
  Release({kOverlap.x + 30, kOverlap.y});  // over "over"
  EXPECT_EQ(log->events, (Names{"down", "up"}));
  EXPECT_EQ(clicks, Names{});
  EXPECT_EQ(EventSystem::pressedObject(), nullptr);
  Tap(kUnderOnly);
  EXPECT_EQ(log->events, (Names{"down", "up", "down", "up", "click"}));
  EXPECT_EQ(clicks, Names{"under"});
}

TEST_F(ClickTest, TheDesignerBoundListRunsInOrderBeforeCodeListeners) {
  GameObject* target = GameObject::Create("flow");
  auto* probe = target->AddComponent<ClickProbe>();
  Button* hint = under;
  hint->onClick().AddPersistent(Ref<Object>(probe), "Clicked");
  hint->onClick().AddPersistent(Ref<Object>(probe), "ClickedWith",
                                CallbackArgument::ObjectRef(Ref<Object>(hint->transform())));
  hint->onClick().AddListener([&] { probe->calls.push_back("listener"); });
  Tap(kUnderOnly);
  EXPECT_EQ(probe->calls, (Names{"Clicked", "under", "listener"}));
}

TEST_F(ClickTest, WorldInputStillSeesThePointerAndAFailingListenerIsLogged) {
  auto* world = GameObject::Create("pieces")->AddComponent<WorldPointer>();
  over->onClick().AddListener([] { throw std::runtime_error("listener broke"); });
  LogCapture log;
  EXPECT_EQ(TapAt(kOverlap), Names{"over"});  // listeners before the failing one ran
  EXPECT_EQ(world->presses, 1);
  EXPECT_TRUE(log.ContainsSubstring("listener broke"));
  EXPECT_TRUE(EventSystem::RaycastAll(kOverlap).size() == 2);
  EXPECT_EQ(TapAt(kOverlap), Names{"over"});  // the next frame works as before
}

TEST_F(ClickTest, IsPointerOverUIFollowsThePointer) {
  StepWith([] { Input::OnPointerEvent({PointerAction::Move, kUnderOnly.x, Screen::height() - kUnderOnly.y}); });
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  StepWith([] { Input::OnPointerEvent({PointerAction::Move, 5, Screen::height() - 5.0f}); });
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

}  // namespace
}  // namespace engine::test
