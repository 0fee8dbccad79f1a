/*
 * Runs frames through the world renderer and checks the pixels that come back. A test places
 * sprites or particles, steps the engine or calls Frame, then reads colours either by image pixel
 * with GetPixel or by world position with PixelAt. In this view world (0, 0) lands on pixel (80,
 * 120) and one unit is 40 pixels, with image rows counted downwards. Overlays, the overlay claim
 * and the installed renderer are static state of WorldRenderer, so they stay in force between
 * frames until they are removed or reset.
 */
#include "engine/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/platform/InputScript.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewMapping.h"

namespace engine::test {
namespace {

constexpr Rgba8 kWhite{255, 255, 255, 255};

// Follows the pointer while button 0 is held, on the plane z = 0, as a dragged piece does.
class PointerFollower : public Behaviour {
 public:
  int presses = 0;

 protected:
  // The press is counted before the early return, and the position is written only while the
  // button is held. That is why the object stays where the last held frame left it.
  void Update() override {
    if (Input::GetMouseButtonDown(0)) ++presses;
    if (!Input::GetMouseButton(0)) return;
    Camera* cam = Camera::main();
    const Vector3 m = Input::MousePosition();
    // The third component is the distance from the camera to the plane z = 0, so the converted
    // point lands on that plane.
    Vector3 world = cam->ScreenToWorldPoint({m.x, m.y, std::fabs(cam->transform()->position().z)});
    // Pins the depth to exactly zero, so rounding in the conversion cannot move the object off the
    // plane.
    world.z = 0;
    transform()->setPosition(world);
  }
};

TEST_F(RenderTest, AScriptedDragMovesTheSpriteObject) {
  auto result = InputScript::Parse(
      "2 press 80 120\n"
      "3 move 100 100\n"
      "4 move 120 60   # 40 px right, 60 px up: (1, 1.5) in the world\n"
      "5 release 120 60\n"
      "6 move 10 10\n",
      "drag");
  ASSERT_TRUE(result.script) << result.error;
  // The script is moved out of the result, so result.script must not be read after this line.
  platform.SetInputScript(std::move(*result.script));
  Engine::SetPlatform(&platform);
  WorldRenderer::Install(platform.Renderer());

  SpriteRenderer* piece = Place("piece", Ref<Sprite>(Square(kWhite).get()), {0, 0, 0});
  auto* follower = piece->gameObject()->AddComponent<PointerFollower>();
  // Frame 3 is the first move: pixel (100, 100) is 20 px right of and 20 px above the centre, and
  // 20 / 40 gives (0.5, 0.5).
  Engine::StepFrames(3);
  EXPECT_EQ(piece->transform()->position(), Vector3(0.5f, 0.5f, 0));
  // Frames 4 to 6 cover the last held move, the release and a move with the button up. That last
  // move to (10, 10) must not reach the piece.
  Engine::StepFrames(3);
  EXPECT_EQ(piece->transform()->position(), Vector3(1.0f, 1.5f, 0));  // stays after the release
  EXPECT_EQ(follower->presses, 1);
  // The Render phase drew the last frame: the piece is where it was dropped.
  const Image f = platform.Renderer().ReadPixels();
  // Pixel (120, 60) is world (1, 1.5), the drop point, and (80, 120) is the start, which must show
  // background again.
  EXPECT_EQ(f.GetPixel(120, 60), kWhite);
  EXPECT_EQ(f.GetPixel(80, 120), kBackground);
}

TEST_F(RenderTest, WithoutAMainCameraOnlyTheOverlaysDraw) {
  Place("piece", Ref<Sprite>(Square(kWhite).get()), {0, 0, 0});
  std::vector<std::string> order;
  WorldRenderer::AddOverlay([&](Renderer2D& r) {
    order.push_back("first");
    r.FillRect({0, 0, 10, 10}, Color::red);
  });
  // AddOverlay returns the id that RemoveOverlay needs. Both callbacks write to the local order
  // vector by reference, so it has to outlive the frames drawn below.
  const int second = WorldRenderer::AddOverlay([&](Renderer2D&) { order.push_back("second"); });
  // Without its tag the camera no longer counts as the main one. The frame is then cleared to
  // black, not to kBackground, and the piece at the centre is missing.
  camera->gameObject()->setTag("Untagged");
  const Image f = Frame();
  EXPECT_EQ(f.GetPixel(80, 120), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(f.GetPixel(5, 5), (Rgba8{255, 0, 0, 255}));
  WorldRenderer::RemoveOverlay(second);
  Frame();
  // Two entries come from the first frame, in the order of registration, and one from the second
  // frame, after the removal.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(RenderTest, CullingMaskLeavesOutOtherLayers) {
  SpriteRenderer* piece = Place("piece", Ref<Sprite>(Square(kWhite).get()), {0, 0, 0});
  piece->gameObject()->setLayer(7);
  // The mask holds one bit per layer: ~(1 << 7) shows every layer but 7, and 1 << 7 below shows
  // layer 7 alone.
  camera->setCullingMask(~(1 << 7));
  EXPECT_EQ(PixelAt(Frame(), {0, 0, 0}), kBackground);
  camera->setCullingMask(1 << 7);
  EXPECT_EQ(PixelAt(Frame(), {0, 0, 0}), kWhite);
}

TEST_F(RenderTest, ARendererThatThrowsIsLoggedAndTheOthersStillDraw) {
  struct Broken : SpriteRenderer {
    void Draw(const ViewMapping&, Renderer2D&) override { throw std::runtime_error("no pixels today"); }
  };
  // Order -1 puts the throwing renderer ahead of the piece, so a white pixel proves that drawing
  // went on after the exception.
  GameObject::Create("broken")->AddComponent<Broken>()->setSortingOrder(-1);
  Place("piece", Ref<Sprite>(Square(kWhite).get()), {0, 0, 0});
  LogCapture log;
  EXPECT_EQ(PixelAt(Frame(), {0, 0, 0}), kWhite);
  EXPECT_TRUE(log.ContainsSubstring("no pixels today"));
}

// An effect under a screen-space UI object: the UI claims it and draws it on top in pixels.
TEST_F(RenderTest, AClaimedParticleSystemIsLeftToTheOverlay) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* heart = GameObject::Create("heart");
  heart->transform()->SetParent(canvas->transform(), false);
  // Height 200 counted from the bottom is row 40 from the top in the 240-pixel image, hence the
  // probe at (40, 40) below.
  heart->transform()->setPosition({40, 200, 0});  // bottom-up screen pixels
  ParticleSystem* ps = heart->AddComponent<ParticleSystem>();
  ps->main().startSize = 12.0f;  // pixels here
  ps->main().startSpeed = 0.0f;
  ps->Emit(1);
  // This board is not under the Canvas root, so the claim must leave it to the camera. Its white
  // pixel shows that claiming one renderer does not silence the others.
  Place("board", Ref<Sprite>(Square(kWhite).get()), {-1, -2, 0}, 100);

  // The claim is asked about a renderer and answers by the name of its root object, so it covers
  // anything parented under the canvas at any depth.
  WorldRenderer::SetOverlayClaim([](const Renderer& r) { return r.transform()->root()->gameObject()->name() == "Canvas"; });
  WorldRenderer::AddOverlay([ps](Renderer2D& target) { ps->Draw(ViewMapping::ScreenSpace(kHeight), target); });
  const Image f = Frame();
  EXPECT_GT(f.GetPixel(40, 40).r, 200);  // the dot's centre, drawn once in pixels
  EXPECT_EQ(PixelAt(f, {40, 200, 0}), (Rgba8{0, 0, 0, 0}));  // not through the camera (off screen)
  EXPECT_EQ(PixelAt(f, {-1, -2, 0}), kWhite);

  // Both the claim and the overlay have to go before the second half, or the bright dot could not
  // be credited to the world pass.
  WorldRenderer::SetOverlayClaim(nullptr);
  WorldRenderer::Reset();
  heart->transform()->setPosition({0, 1, 0});
  // The old dot was emitted with size 12, which through the camera would be 12 units in a view
  // only 4 by 6 units large. It is cleared, and the new one gets a size in world units.
  ps->Clear();
  ps->main().startSize = 0.5f;
  ps->Emit(1);
  EXPECT_GT(PixelAt(Frame(), {0, 1, 0}).r, 200);  // unclaimed, it is an ordinary world renderer
}

TEST_F(RenderTest, MaterialInstancesAreMadeOnFirstUseAndSharedOnesStayShared) {
  auto shared = Material::Create("Pieces");
  SpriteRenderer* a = Place("a", Ref<Sprite>(Square(kWhite).get()), {-1, 0, 0});
  SpriteRenderer* b = Place("b", Ref<Sprite>(Square(kWhite).get()), {1, 0, 0});
  a->setSharedMaterial(shared);
  b->setSharedMaterial(shared);
  EXPECT_EQ(a->sharedMaterial(), shared.get());
  // Assigning and reading the shared material must not create an instance; only material() does
  // that.
  EXPECT_FALSE(a->HasMaterialInstance());

  shared->SetColor(Shader::PropertyToID("_Color"), Color(0, 1, 0, 1));
  Image f = Frame();
  EXPECT_EQ(PixelAt(f, {-1, 0, 0}), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(f, {1, 0, 0}), (Rgba8{0, 255, 0, 255}));

  // The first call copies the shared material for this renderer. Later calls return the same copy,
  // and sharedMaterial() then reports it too, so the renderer has let go of the original.
  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(own->name(), "Pieces (Instance)");
  EXPECT_EQ(a->materials(), std::vector<Material*>{own});
  own->SetColor("_Color", Color(0, 0, 1, 1));
  // A property set on the instance must not appear on the shared material, which HasProperty
  // checks below.
  own->SetFloat("_Fill", 0.25f);
  shared->SetColor("_Color", Color(1, 0, 0, 1));  // no longer reaches a
  f = Frame();
  EXPECT_EQ(PixelAt(f, {-1, 0, 0}), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(f, {1, 0, 0}), (Rgba8{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(own->GetFloat(Shader::PropertyToID("_Fill")), 0.25f);
  EXPECT_FALSE(shared->HasProperty("_Fill"));
  EXPECT_EQ(shared->GetColor("_Missing"), Color::clear);
  EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Fill")), "_Fill");
  // The second name is put together at run time, so equal ids show that the lookup goes by the
  // text and not by the address of a literal.
  EXPECT_EQ(Shader::PropertyToID("_Fill"), Shader::PropertyToID(std::string("_") + "Fill"));
}

}  // namespace
}  // namespace engine::test
