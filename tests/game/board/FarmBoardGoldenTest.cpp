// The first board as the player first sees it, drawn headless with the software renderer.
#include "BoardTest.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "support/Golden.h"
#include "support/TempDataFolder.h"

namespace boardtest {
namespace {

// Draws the farm board through a headless platform and compares the pixels with stored golden
// images. SetUp brings the platform up before the board fixture, and TearDown unwinds the two in
// reverse. Each test steps the board for a fixed time before taking its Frame, so the picture is
// drawn at the same moment on every run.
class FarmBoardGoldenTest : public BoardTest {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.preferenceFolder = folder.path();
    ASSERT_TRUE(platform.Init(config));
    BoardTest::SetUp();
    engine::CanvasRenderer::EnsureInstalled();
  }
  void TearDown() override {
    BoardTest::TearDown();
    platform.Shutdown();
  }
  engine::Image Frame() {
    engine::WorldRenderer::Draw(platform.Renderer());
    return platform.Renderer().ReadPixels();
  }
  // Declared before the platform, so it is destroyed after it and the preference path stays valid
  // throughout.
  testsupport::TempDataFolder folder{"board-prefs"};
  engine::HeadlessPlatform platform;
};

TEST_F(FarmBoardGoldenTest, TheFarmBoardAtRest) {
  LoadFarmBoard();
  Seconds(1.0f);
  testsupport::ExpectMatchesGolden(Frame(), "farm_board");
}

TEST_F(FarmBoardGoldenTest, TheFarmBoardWithOnePiecePlacedAndTheHintShown) {
  Diagram* board = LoadFarmBoard();
  Seconds(1.0f);
  DragTo(Piece("Milk"), SlotPosition(Slot(board, 0)));
  board->ShowHint();
  Seconds(2.0f);
  testsupport::ExpectMatchesGolden(Frame(), "farm_board_hint");
}

}  // namespace
}  // namespace boardtest
