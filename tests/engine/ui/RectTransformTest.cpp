#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UIFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/data/HierarchyCloner.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::test {
namespace {

struct LayoutCase {
  const char* name;
  int parent;  // index of an earlier case, or -1 for the canvas
  Placement placement;
  // Bottom-left and top-right corners in bottom-up window pixels, at 270x480 and at 540x1200.
  Vector2 small[2];
  Vector2 tall[2];
};

// The reference is 1080 wide: 270x480 is a quarter scale (1080x1920 units), 540x1200 a half
// scale of a taller phone (1080x2400 units), so anchored edges move apart and centres shift.
const LayoutCase kCases[] = {
    {"centred", -1, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}},
     {{135, 177.5f}, {185, 202.5f}}, {{270, 475}, {370, 525}}},
    {"top right corner", -1, {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}},
     {{240, 460}, {265, 472.5f}}, {{480, 1160}, {530, 1185}}},
    {"bottom bar", -1, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 120}},
     {{5, 10}, {265, 40}}, {{10, 20}, {530, 80}}},
    {"pivot at its corner", -1, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}},
     {{135, 240}, {160, 265}}, {{270, 600}, {320, 650}}},
    {"left strip inside the bar", 2, {{0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {50, -20}},
     {{7.5f, 12.5f}, {20, 37.5f}}, {{15, 25}, {40, 75}}},
};

void ExpectCorners(const RectTransform& rt, const Vector2 (&expected)[2], const char* name, const char* size) {
  const auto corners = rt.GetWorldCorners();
  EXPECT_EQ(Vector2(corners[0]), expected[0]) << name << " bottom-left at " << size << ": " << corners[0].x << ","
                                              << corners[0].y;
  EXPECT_EQ(Vector2(corners[2]), expected[1]) << name << " top-right at " << size << ": " << corners[2].x << ","
                                              << corners[2].y;
}

TEST_F(UITest, AnchorsPivotAndOffsetsPlaceRectanglesAtTwoWindowSizes) {
  Canvas* canvas = MakeCanvas();
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : kCases) {
    Transform* parent = c.parent < 0 ? canvas->transform() : rects[static_cast<size_t>(c.parent)];
    rects.push_back(MakeRect(c.name, parent, c.placement));
  }
  for (size_t i = 0; i < rects.size(); ++i) ExpectCorners(*rects[i], kCases[i].small, kCases[i].name, "270x480");

  Resize(540, 1200);
  Engine::Step();  // layout follows the window before the frame's updates
  for (size_t i = 0; i < rects.size(); ++i) {
    ExpectCorners(*rects[i], kCases[i].tall, kCases[i].name, "540x1200");
    // The designer's values stay what they were; only the derived placement moved.
    EXPECT_EQ(rects[i]->anchoredPosition(), kCases[i].placement.anchoredPosition) << kCases[i].name;
  }
}

// A copy places each rectangle once, after taking all its fields, and lands to the bit where a
// tree built field by field with the same values does: the copy of a tree on a canvas is a root
// of its own until it is placed, like the reference tree here. A rectangle moved from outside
// is copied with the anchored position the move gave it.
TEST_F(UITest, ACopiedTreeOfRectanglesIsPlacedAsOneBuiltFieldByField) {
  HierarchyCloner::Install();
  Canvas* canvas = MakeCanvas();
  const Placement rootPlacement{{0.1f, 0.2f}, {0.9f, 0.7f}, {0.3f, 0.6f}, {7, -9}, {-13, 21}};
  auto build = [&](Transform* under, const std::vector<Vector2>* anchored) {
    std::vector<RectTransform*> rects{MakeRect("root", under, rootPlacement)};
    for (size_t i = 0; i < std::size(kCases); ++i) {
      const LayoutCase& c = kCases[i];
      Placement placement = c.placement;
      if (anchored) placement.anchoredPosition = (*anchored)[i + 1];
      rects.push_back(MakeRect(c.name, c.parent < 0 ? rects[0] : rects[static_cast<size_t>(c.parent) + 1], placement));
    }
    return rects;
  };
  const std::vector<RectTransform*> source = build(canvas->transform(), nullptr);
  const Vector3 local = source[5]->localPosition();
  source[5]->setLocalPosition({local.x + 33.3f, local.y - 1.7f, local.z});  // a tween's write
  std::vector<Vector2> anchored;
  for (RectTransform* rt : source) anchored.push_back(rt->anchoredPosition());
  const std::vector<RectTransform*> reference = build(nullptr, &anchored);

  // Kept where the copy made it: a plain transform gives a rectangle no parent rectangle.
  GameObject* holder = GameObject::Create("holder");
  GameObject* copy = Instantiate(source[0]->gameObject(), holder->transform(), false);
  std::vector<RectTransform*> copies{static_cast<RectTransform*>(copy->transform())};
  for (size_t i = 1; i < source.size(); ++i) {
    const size_t p = static_cast<size_t>(std::find(source.begin(), source.end(), source[i]->parent()) - source.begin());
    copies.push_back(static_cast<RectTransform*>(copies[p]->GetChild(source[i]->GetSiblingIndex())));
  }
  for (size_t i = 0; i < source.size(); ++i) {
    SCOPED_TRACE(source[i]->name());
    ASSERT_EQ(copies[i]->name(), source[i]->name());
    const Vector3 got = copies[i]->localPosition(), want = reference[i]->localPosition();
    EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z) << got.x << "," << got.y;
    EXPECT_EQ(copies[i]->anchoredPosition(), anchored[i]);
    EXPECT_EQ(copies[i]->rect().min(), reference[i]->rect().min());
    EXPECT_EQ(copies[i]->rect().size(), reference[i]->rect().size());
  }
}

TEST_F(UITest, OffsetsAreTheCornersDistancesFromTheirAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  panel->setOffsetMin({10, 20});
  panel->setOffsetMax({-30, -40});
  EXPECT_EQ(panel->sizeDelta(), Vector2(-40, -60));
  EXPECT_EQ(panel->anchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(panel->rect().size(), Vector2(1040, 1860));
  ExpectCorners(*panel, {{2.5f, 5}, {262.5f, 470}}, "stretched panel", "270x480");

  // A backdrop that reaches 15 units beyond its anchors vertically keeps its horizontal offsets.
  RectTransform* backdrop = MakeRect("backdrop", canvas->transform(), {{0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.5f}, {}, {-8, 40}});
  const float left = backdrop->offsetMin().x;
  const float right = backdrop->offsetMax().x;
  backdrop->setOffsetMin({left, -15});
  backdrop->setOffsetMax({right, 15});
  EXPECT_FLOAT_EQ(backdrop->offsetMin().x, left);
  EXPECT_FLOAT_EQ(backdrop->offsetMax().x, right);
  EXPECT_FLOAT_EQ(backdrop->rect().height, 30.0f);
  EXPECT_FLOAT_EQ(backdrop->rect().width, 1080 * 0.6f - 8);
}

TEST_F(UITest, ADirectLocalMoveBecomesTheAnchoredPositionAndSurvivesAResize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* track = MakeRect("track", canvas->transform(), {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}});
  RectTransform* knob = MakeRect("knob", track, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {40, 40}});
  // A local-x tween writes the base transform, as the settings switches do.
  Vector3 local = knob->localPosition();
  knob->setLocalPosition({local.x + 88, local.y, local.z});
  EXPECT_EQ(knob->anchoredPosition(), Vector2(44, 0));

  Resize(540, 1200);
  Engine::Step();
  EXPECT_EQ(knob->anchoredPosition(), Vector2(44, 0));
  const auto corners = knob->GetWorldCorners();
  // Track: top-right at (1060, 2380) units; its centre 100 left and 50 down; knob 44 right of it.
  EXPECT_EQ(Vector2((corners[0] + corners[2]) * 0.5f), Vector2((1060 - 100 + 44) * 0.5f, (2380 - 50) * 0.5f));
}

TEST_F(UITest, ScreenPointsMapToLocalPointsOnOverlayCanvasesAtBothSizes) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("centred", canvas->transform(), kCases[0].placement);
  struct Probe {
    Vector2 screen;
    Vector2 local;
  };
  const Probe small[] = {{{160, 190}, {0, 0}}, {{170, 195}, {40, 20}}, {{135, 177.5f}, {-100, -50}}};
  for (const Probe& p : small) {
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, p.screen, nullptr, local));
    EXPECT_EQ(local, p.local) << p.screen.x << "," << p.screen.y;
  }
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {135, 177.5f}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {134, 190}, nullptr));

  Resize(540, 1200);
  Canvas::ForceUpdateCanvases();
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {330, 505}, nullptr, local));
  EXPECT_EQ(local, Vector2(20, 10));
}

class WorldCanvasTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->setOrthographicSize(3);  // 80 pixels a unit on 270x480
    WakeBatch batch;  // world-space before it wakes, as a scene file has it
    Canvas* canvas = MakeCanvas("Board Canvas");
    canvas->setRenderMode(RenderMode::WorldSpace);
    board = canvas->rectTransform();
    board->setSizeDelta({2, 1});
  }
  Camera* camera = nullptr;
  RectTransform* board = nullptr;
};

TEST_F(WorldCanvasTest, ScreenPointsReachTheCanvasPlaneThroughTheCameraOrFail) {
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*board, {175, 260}, camera, local));
  EXPECT_EQ(local, Vector2(0.5f, 0.25f));
  const Vector2 back = RectTransformUtility::WorldToScreenPoint(camera, board->TransformPoint({0.5f, 0.25f, 0}));
  EXPECT_NEAR(back.x, 175, 1e-3f);
  EXPECT_NEAR(back.y, 260, 1e-3f);

  board->setLocalRotation(Quaternion::Euler(0, 60, 0));  // tilted away: x stretches by 1/cos 60
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*board, {175, 260}, camera, local));
  EXPECT_NEAR(local.x, 1.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.25f, 1e-4f);

  board->setLocalRotation(Quaternion::Euler(0, 90, 0));  // edge-on: the ray runs along the plane
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*board, {175, 260}, camera, local));

  board->setLocalRotation(Quaternion::identity);
  board->setPosition({0, 0, -20});  // behind the camera
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*board, {175, 260}, camera, local));
}

TEST_F(UITest, TheScaleMatchesTheReferenceWidthHeightOrABlend) {
  Resize(1080, 1080);
  Canvas* canvas = MakeCanvas();
  const struct {
    float match;
    float scale;
  } cases[] = {{0.0f, 1.0f}, {1.0f, 0.5625f}, {0.5f, 0.75f}};
  for (const auto& c : cases) {
    canvas->setMatchWidthOrHeight(c.match);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.match;
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 1080 / c.scale, 1e-2f) << c.match;
    EXPECT_NEAR(canvas->rectTransform()->rect().height, 1080 / c.scale, 1e-2f) << c.match;
  }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(WorldCanvasTest, AScreenSpaceCameraCanvasLandsWhereAnOverlayWould) {
  Canvas* screen = MakeCanvas("Camera Canvas");
  screen->setRenderMode(RenderMode::ScreenSpaceCamera);
  screen->setWorldCamera(camera);
  screen->setPlaneDistance(5);
  Canvas::ForceUpdateCanvases();
  RectTransform* rt = MakeRect("top right", screen->transform(), kCases[1].placement);
  const auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[0].z, -5.0f, 1e-4f);  // five units in front of the camera
  for (int i : {0, 2}) {
    const Vector2 onScreen = RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    const Vector2 expected = kCases[1].small[i / 2];
    EXPECT_NEAR(onScreen.x, expected.x, 1e-3f);
    EXPECT_NEAR(onScreen.y, expected.y, 1e-3f);
  }
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {252.5f, 466.25f}, camera, local));
  EXPECT_NEAR(local.x, -50, 1e-2f);  // the middle, from the top-right pivot
  EXPECT_NEAR(local.y, -25, 1e-2f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Layout takes a position written from outside over as the new anchored position at the next
// frame, so a later resize of the parent carries the moved rectangle along from where it was
// put; the frames only look at what was moved, and at everything when too many were.
class MovedRectsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    parent = MakeRect("panel", MakeCanvas()->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  }
  // Pinned to the panel's right edge, 50 units in.
  RectTransform* MakePinned(const std::string& name) {
    return MakeRect(name, parent, {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {20, 20}});
  }
  static void MoveLeft(RectTransform* rt, float by) {
    Vector3 p = rt->localPosition();
    p.x -= by;
    rt->setLocalPosition(p);
  }
  // The panel widens by 200 units: its right edge moves 100 to the right.
  void WidenAndExpect(const std::vector<RectTransform*>& pinned, float anchoredX) {
    parent->setSizeDelta({600, 400});
    for (RectTransform* rt : pinned) {
      EXPECT_FLOAT_EQ(rt->anchoredPosition().x, anchoredX) << rt->gameObject()->name();
      EXPECT_FLOAT_EQ(rt->localPosition().x, 300 + anchoredX) << rt->gameObject()->name();
    }
  }
  RectTransform* parent = nullptr;
};

TEST_F(MovedRectsTest, AMoveIsTakenOverAtTheNextFrameAndFollowsALaterResize) {
  RectTransform* pinned = MakePinned("pinned");
  Engine::Step();
  MoveLeft(pinned, 30);  // a tween on the local x, say
  Engine::Step();
  WidenAndExpect({pinned}, -80);
}

TEST_F(MovedRectsTest, ARectDestroyedWhileListedAsMovedIsLeftAlone) {
  RectTransform* doomed = MakePinned("doomed");
  RectTransform* kept = MakePinned("kept");
  Engine::Step();
  MoveLeft(doomed, 30);
  MoveLeft(kept, 30);
  Object::DestroyImmediate(doomed->gameObject());
  Engine::Step();  // its memory goes at this frame's sweep, after the layout looked past it
  MoveLeft(kept, 10);
  GameObject* late = MakePinned("late")->gameObject();
  MoveLeft(static_cast<RectTransform*>(late->transform()), 30);
  Object::Destroy(late);  // at the end of the frame, still listed
  Engine::Step();
  Engine::Step();
  WidenAndExpect({kept}, -90);
}

TEST_F(MovedRectsTest, MoreMovesThanTheListKeepsAreAllTakenOver) {
  std::vector<RectTransform*> pinned;
  for (int i = 0; i < 1100; ++i) pinned.push_back(MakePinned("pinned " + std::to_string(i)));
  Engine::Step();
  for (RectTransform* rt : pinned) MoveLeft(rt, 30);
  Engine::Step();
  WidenAndExpect(pinned, -80);
}

TEST_F(MovedRectsTest, AWindowResizeLaysOutAtTheNextFrameWithoutAnyOtherChange) {
  RectTransform* pinned = MakePinned("pinned");
  // Canvases gone since they were listed, at once and at the end of a frame, are passed over.
  Object::DestroyImmediate(MakeCanvas("Gone")->gameObject());
  Engine::Step();
  Object::Destroy(MakeCanvas("Going")->gameObject());
  Engine::Step();
  const Vector2 before(pinned->GetWorldCorners()[0]);
  Resize(540, 960);
  Engine::Step();
  // Read before the corners, which bring the layout up to date themselves.
  const Vector2 centre(pinned->transform()->position());
  const Vector2 corner(pinned->GetWorldCorners()[0]);
  EXPECT_EQ(corner, before * 2.0f);
  EXPECT_EQ(centre, corner + Vector2(5, 5));
}

}  // namespace
}  // namespace engine::test
