// The lists the world renderer and the canvases keep between frames (the main camera, the
// renderers in sorting order, the canvases and what they hold) follow every change, and an
// object destroyed while listed is never reached: destroyed while enabled, during a frame by
// another one's drawing, or with its scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

// Both noting classes append here, so one list shows renderers and graphics in the order they
// drew. Being a function-local static, it outlives each test's fixture, so SetUp and Frame clear
// it.
std::vector<std::string>& Drawn() {
  static std::vector<std::string> drawn;
  return drawn;
}

// Notes its drawing, and may destroy another object while it draws.
class NotingRenderer : public Renderer {
 public:
  Ref<GameObject> destroyWhileDrawing;
  void Draw(const ViewMapping&, Renderer2D&) override {
    Drawn().push_back(gameObject()->name());
    // The name is noted first, so the destroyer still appears in the frame where it destroys.
    // DestroyImmediate acts inside the draw pass, while the victim may still be waiting for its
    // turn.
    if (GameObject* victim = destroyWhileDrawing.get()) Object::DestroyImmediate(victim);
  }
};

class NotingGraphic : public Graphic {
 public:
  Ref<GameObject> destroyWhileDrawing;
  void Draw(const UIDrawContext&) override {
    Drawn().push_back(gameObject()->name());
    if (GameObject* victim = destroyWhileDrawing.get()) Object::DestroyImmediate(victim);
  }
};

class DrawListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::ResetForTests();
    PlatformConfig config;
    config.width = 100;
    config.height = 200;
    config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "draw_lists_prefs";
    // A failed assertion here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(platform.Init(config));
    Screen::SetSize(100, 200);
    Drawn().clear();
  }
  // The drawing and event state goes first, then the engine's objects, and the platform they ran
  // on goes last.
  void TearDown() override {
    CanvasRenderer::Reset();
    WorldRenderer::Reset();
    EventSystem::Reset();
    Engine::ResetForTests();
    platform.Shutdown();
  }

  // The tag is set before the camera is added, so the component starts out already tagged.
  static Camera* MakeCamera(const std::string& name, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    return go->AddComponent<Camera>();
  }
  static NotingRenderer* MakeRenderer(const std::string& name, int order) {
    auto* r = GameObject::Create(name)->AddComponent<NotingRenderer>();
    r->setSortingOrder(order);
    return r;
  }
  // The parent is set before the graphic is added, so the graphic starts out under its canvas.
  static NotingGraphic* MakeGraphic(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<NotingGraphic>();
  }
  // Draws once without stepping the engine, so a change made just before must show up in the
  // drawing itself. The names are returned by value, so a later frame can't alter an earlier
  // result.
  std::vector<std::string> Frame() {
    Drawn().clear();
    WorldRenderer::Draw(platform.Renderer());
    return Drawn();
  }

  HeadlessPlatform platform;
};

using Names = std::vector<std::string>;

TEST_F(DrawListsTest, TheMainCameraFollowsTagsEnablingAndDestruction) {
  Camera* first = MakeCamera("First");
  EXPECT_EQ(Camera::main(), first);
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);  // the first in scene order
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->setEnabled(true);
  // Enabling the first camera again would put it back in front; losing the tag rules it out
  // although it is enabled.
  first->gameObject()->setTag("Untagged");
  EXPECT_EQ(Camera::main(), second);
  Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);
  // The tag and the component's own enabled flag stay as they were; the inactive object alone
  // rules the camera out.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(DrawListsTest, RenderersDrawInSortingOrderAsItChanges) {
  MakeCamera("Camera");
  NotingRenderer* a = MakeRenderer("A", 2);
  NotingRenderer* b = MakeRenderer("B", 1);
  MakeRenderer("C", 1);
  // A was made first but has order 2, so it comes last; B and C tie at 1 and keep the order they
  // were made in.
  EXPECT_EQ(Frame(), (Names{"B", "C", "A"}));
  a->setSortingOrder(0);
  EXPECT_EQ(Frame(), (Names{"A", "B", "C"}));
  b->setEnabled(false);
  EXPECT_EQ(Frame(), (Names{"A", "C"}));
  b->setEnabled(true);
  // Ties keep hierarchy order: B moved under C comes after it.
  b->transform()->SetParent(GameObject::Find("C")->transform(), false);
  EXPECT_EQ(Frame(), (Names{"A", "C", "B"}));
  Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(Frame(), (Names{"C", "B"}));
}

TEST_F(DrawListsTest, ARendererDestroyedWhileListedIsNotReached) {
  MakeCamera("Camera");
  NotingRenderer* killer = MakeRenderer("Killer", 0);
  NotingRenderer* victim = MakeRenderer("Victim", 1);
  MakeRenderer("Last", 2);
  // This frame draws all three, so the victim is already listed when it is destroyed below.
  EXPECT_EQ(Frame(), (Names{"Killer", "Victim", "Last"}));
  // Destroyed by another renderer's drawing, in the middle of the frame.
  killer->destroyWhileDrawing = victim->gameObject();
  // Killer, at order 0, draws before Victim's turn at order 1. Last must still draw, so the pass
  // has to carry on beyond the gap.
  EXPECT_EQ(Frame(), (Names{"Killer", "Last"}));
  // Destroyed at the end of a frame, while enabled.
  Object::Destroy(killer->gameObject());
  // Destroy waits for the end of the frame, which this step supplies; the killer is still enabled
  // until then.
  Engine::Step();
  EXPECT_EQ(Frame(), (Names{"Last"}));
}

TEST_F(DrawListsTest, TheListsOfAnUnloadedSceneAreNotReached) {
  SceneManager::RegisterScene("Old", [](Scene) {
    MakeCamera("Camera");
    MakeRenderer("OldRenderer", 0);
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    MakeGraphic("OldGraphic", canvas->transform());
  });
  SceneManager::RegisterScene("New", [](Scene) {
    MakeCamera("Camera");
    MakeRenderer("NewRenderer", 0);
  });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Old"));
  // Fills the lists with a renderer and a canvas graphic from the old scene; the canvas draws
  // after the world.
  EXPECT_EQ(Frame(), (Names{"OldRenderer", "OldGraphic"}));
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("New"));
  // The new scene has no canvas, so a leftover canvas entry would show up as OldGraphic.
  EXPECT_EQ(Frame(), (Names{"NewRenderer"}));
}

TEST_F(DrawListsTest, CanvasesFollowTheirGraphicsAndOrder) {
  MakeCamera("Camera");
  GameObject* back = GameObject::Create<RectTransform>("Back");
  back->AddComponent<Canvas>()->setSortingOrder(1);
  GameObject* front = GameObject::Create<RectTransform>("Front");
  Canvas* frontCanvas = front->AddComponent<Canvas>();
  frontCanvas->setSortingOrder(2);
  NotingGraphic* killer = MakeGraphic("Killer", back->transform());
  NotingGraphic* victim = MakeGraphic("Victim", back->transform());
  MakeGraphic("OnTop", front->transform());
  EXPECT_EQ(Frame(), (Names{"Killer", "Victim", "OnTop"}));
  // Front drops from 2 to 0, below Back's 1, so its graphic now draws first.
  frontCanvas->setSortingOrder(0);
  EXPECT_EQ(Frame(), (Names{"OnTop", "Killer", "Victim"}));
  victim->transform()->SetSiblingIndex(0);
  EXPECT_EQ(Frame(), (Names{"OnTop", "Victim", "Killer"}));
  front->SetActive(false);
  EXPECT_EQ(Frame(), (Names{"Victim", "Killer"}));
  // Killer has to draw before its victim; otherwise Victim would already be noted when it is
  // destroyed.
  killer->transform()->SetSiblingIndex(0);
  killer->destroyWhileDrawing = victim->gameObject();
  EXPECT_EQ(Frame(), (Names{"Killer"}));
  // Killer goes with its parent canvas and Front is still inactive, so nothing is left to draw.
  Object::DestroyImmediate(back);
  EXPECT_EQ(Frame(), (Names{}));
}

}  // namespace
}  // namespace engine::test
