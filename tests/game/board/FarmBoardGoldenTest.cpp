// The first board as the player first sees it, drawn headless with the software renderer.
#include "BoardTest.h"
#include "engine/platform/GoldenImage.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GlyphCache.h"

namespace boardtest {
namespace {

class FarmBoardGoldenTest : public BoardTest {
 protected:
  void SetUp() override {
    engine::WorldRenderer::Reset();
    engine::CanvasRenderer::Reset();
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.preferenceFolder = std::filesystem::path(::testing::TempDir()) / "board_prefs";
    ASSERT_TRUE(platform.Init(config));
    BoardTest::SetUp();
    engine::CanvasRenderer::EnsureInstalled();
  }
  void TearDown() override {
    BoardTest::TearDown();
    engine::CanvasRenderer::Reset();
    engine::WorldRenderer::Reset();
    engine::GlyphCache::Clear();
    engine::Sprite::ClearCache();
    platform.Shutdown();
  }
  engine::Image Frame() {
    engine::WorldRenderer::Draw(platform.Renderer());
    return platform.Renderer().ReadPixels();
  }
  static void ExpectGolden(const engine::Image& frame, const std::string& name) {
    const auto reference = std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/game/board/golden" / (name + ".png");
    engine::GoldenResult result = engine::GoldenImage::Check(frame, reference, engine::GoldenTolerance{3, 0.002});
    EXPECT_TRUE(result.passed) << result.message;
    if (result.created) std::cout << result.message << "\n";
  }

  engine::HeadlessPlatform platform;
};

TEST_F(FarmBoardGoldenTest, TheFarmBoardAtRest) {
  LoadFarmBoard();
  Seconds(1.0f);
  ExpectGolden(Frame(), "farm_board");
}

TEST_F(FarmBoardGoldenTest, TheFarmBoardWithOnePiecePlacedAndTheHintShown) {
  Diagram* board = LoadFarmBoard();
  Seconds(1.0f);
  DragTo(Piece("Milk"), SlotPosition(Slot(board, 0)));
  board->ShowHint();
  Seconds(2.0f);
  ExpectGolden(Frame(), "farm_board_hint");
}

}  // namespace
}  // namespace boardtest
