// Slots, the tray spawner and the board's check on boards built in code around the real tray
// and piece templates.
#include <tuple>

#include "BoardTest.h"
#include "engine/log/Log.h"

namespace boardtest {
namespace {

// Checks slot, tray and board behaviour on small boards assembled in code instead of loaded from a
// level template. SetUp instantiates the tray first, because the tests reach the piece parent and
// both backgrounds through EmojiFactory. A test then builds a board with MakeBoard, steps one
// frame so that the tray list is turned into pieces, and reads the result from the registry that
// EmojiFactory shares with the whole process. Tests of a single slot skip the board and use
// MakeSlot and MakePiece, which need no frame before slot calls work.
class BoardRulesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    LoadTray();
    // The fixture holds raw pointers and so does not own these assets. Comparing or spawning
    // through them relies on the assets staying loaded for the test.
    egg = engine::Assets::Load<EmojiSO>("board/emojis/egg.asset.json").get();
    milk = engine::Assets::Load<EmojiSO>("board/emojis/milk.asset.json").get();
  }

  // A board object with `slots` slots (each expecting `expected`) and `tray` pieces of `piece`.
  Diagram* MakeBoard(int slots, std::vector<engine::Ref<EmojiSO>> expected, int tray, EmojiSO* piece) {
    engine::GameObject* go = engine::GameObject::Create("Board");
    for (int i = 0; i < slots; ++i) {
      engine::GameObject* s = engine::GameObject::Create("Slot");
      s->transform()->SetParent(go->transform());
      // Slots sit 1.5 apart from the left: for three slots x is -1.5, 0 and 1.5.
      s->transform()->setPosition({-1.5f + 1.5f * static_cast<float>(i), 1.0f, 0});
      s->AddComponent<EmojiSlot>()->SetExpectedEmojis(expected);
    }
    // The slots are already children when the Diagram is added, and the tray list is set before
    // any frame runs. A `tray` of 0 gives an empty list.
    auto* board = go->AddComponent<Diagram>();
    board->SetAvailableEmojis(std::vector<engine::Ref<EmojiSO>>(static_cast<size_t>(tray), piece));
    return board;
  }
  static EmojiSlot* MakeSlot(std::vector<engine::Ref<EmojiSO>> expected) {
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<EmojiSlot>();
    slot->SetExpectedEmojis(std::move(expected));
    return slot;
  }
  static Emoji* MakePiece(EmojiSO* data) { return EmojiFactory::Spawn(data, {0, -3, 0}, 0, nullptr); }

  EmojiSO* egg = nullptr;
  EmojiSO* milk = nullptr;
};

TEST_F(BoardRulesTest, TheTrayFillsRowsOfFiveAndPicksItsBackground) {
  // pieces, rows, one-row background shown
  for (auto [count, rows, oneRow] : {std::tuple{5, 1, true}, {6, 2, false}, {11, 3, false}}) {
    SCOPED_TRACE(count);
    Diagram* board = MakeBoard(1, {egg}, count, egg);
    Frames(1);
    const auto& pieces = EmojiFactory::GetAll();
    ASSERT_EQ(pieces.size(), static_cast<size_t>(count));
    const Vector3 origin = EmojiFactory::Parent()->position();
    float lowest = origin.y;
    // Rows go downwards from the origin, 0.75 apart. With 11 pieces the lowest row is two steps
    // down, at origin.y - 1.5.
    for (const auto& p : pieces) lowest = std::min(lowest, p->StartPosition().y);
    EXPECT_FLOAT_EQ(lowest, origin.y - 0.75f * static_cast<float>(rows - 1));
    EXPECT_EQ(EmojiFactory::SingleSpriteRenderer()->gameObject()->activeSelf(), oneRow);
    EXPECT_EQ(EmojiFactory::DoubleSpriteRenderer()->gameObject()->activeSelf(), !oneRow);
    if (count >= 7) {
      // Index 6 is row 1, column 1, so x is -1.5 + 0.75 = -0.75 from the origin. Index 5 is column
      // 0 of the same row. Only the count of 11 gets here.
      EXPECT_EQ(pieces[6]->StartPosition(), Vector3(origin.x - 0.75f, origin.y - 0.75f, origin.z));
      EXPECT_EQ(pieces[5]->StartPosition(), Vector3(origin.x - 1.5f, origin.y - 0.75f, origin.z));
    }
    // The board goes before the next count is built, and the frame lets the destruction take
    // effect.
    engine::Object::Destroy(board->gameObject());
    Frames(1);
  }
}

TEST_F(BoardRulesTest, PiecesPopInOneAfterAnotherOnlyWithTheTimingAsset) {
  MakeBoard(1, {egg}, 3, egg);
  Frames(1);
  const auto& pieces = EmojiFactory::GetAll();
  // After one frame the last of three pieces is still waiting its turn at scale zero. By 0.35 s,
  // which is 21 frames, the whole row has reached full size.
  EXPECT_EQ(pieces[2]->transform()->localScale(), Vector3::zero);
  Seconds(0.35f);
  for (const auto& p : pieces) EXPECT_EQ(p->transform()->localScale(), Vector3::one);

  // With the timing asset taken away there is no pop-in: the pieces have full size on the first
  // frame.
  Solvane::ArtToolkit::Animations::ResetForTests();
  MakeBoard(1, {egg}, 3, egg);
  Frames(1);
  for (const auto& p : EmojiFactory::GetAll()) EXPECT_EQ(p->transform()->localScale(), Vector3::one);
}

TEST_F(BoardRulesTest, AnEmptyTrayListLeavesTheRegistryAndBackgroundsAlone) {
  // Six pieces put the two-row background on show, so a reset to the one-row background by the
  // empty list would be noticed below.
  MakeBoard(1, {egg}, 6, egg);
  Frames(1);
  MakeBoard(1, {egg}, 0, egg);
  Frames(1);
  EXPECT_EQ(EmojiFactory::GetAll().size(), 6u);
  EXPECT_TRUE(EmojiFactory::DoubleSpriteRenderer()->gameObject()->activeSelf());
}

TEST_F(BoardRulesTest, WithoutAPieceTemplateEachListedEmojiLogsOneError) {
  // Only the template is replaced by null. The parent and both backgrounds are passed back
  // unchanged, so the errors come from the template alone.
  EmojiFactory::Initialize(nullptr, EmojiFactory::Parent(), EmojiFactory::SingleSpriteRenderer(),
                           EmojiFactory::DoubleSpriteRenderer());
  engine::LogCapture log;
  MakeBoard(1, {egg}, 3, egg);
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EmojiFactory] Prefab not initialized!"));
  EXPECT_TRUE(EmojiFactory::GetAll().empty());
}

TEST_F(BoardRulesTest, ASlotAcceptsAnyListedEmojiAndAnEmptyListOnlyWhileEmpty) {
  Emoji* eggPiece = MakePiece(egg);
  Emoji* milkPiece = MakePiece(milk);
  // The position in the list does not matter: egg is accepted although it is listed second.
  EXPECT_TRUE(MakeSlot({milk, egg})->AcceptsEmoji(eggPiece));
  EXPECT_FALSE(MakeSlot({milk})->AcceptsEmoji(eggPiece));
  EXPECT_FALSE(MakeSlot({milk})->AcceptsEmoji(nullptr));
  EmojiSlot* open = MakeSlot({});
  EXPECT_TRUE(open->AcceptsEmoji(eggPiece));
  // Filling the open slot changes its answer, even for the very piece it now holds.
  ASSERT_TRUE(open->Place(milkPiece));
  EXPECT_FALSE(open->AcceptsEmoji(milkPiece)) << "a filled slot that expects nothing is wrong";
  EXPECT_FALSE(open->Place(nullptr));
}

TEST_F(BoardRulesTest, AMoveBetweenSlotsEmptiesTheFirstBeforeTheSecondReports) {
  std::vector<std::string> reports;
  EmojiSlot* first = MakeSlot({egg});
  EmojiSlot* second = MakeSlot({egg});
  // The object and method only form the key that identifies this subscription. The lambda is what
  // runs, and Clear is not called by it.
  first->OnChanged.Add(engine::EventKey::Of(first, &EmojiSlot::Clear), [&](SlotStatus s) {
    reports.push_back(s == SlotStatus::Place ? "first placed" : "first removed");
  });
  second->OnChanged.Add(engine::EventKey::Of(second, &EmojiSlot::Clear), [&](SlotStatus s) {
    reports.push_back(s == SlotStatus::Place ? "second placed" : "second removed");
  });
  Emoji* piece = MakePiece(egg);
  first->Place(piece);
  // Placing the piece in the second slot takes it out of the first. The first reports its removal
  // before the second reports the placement, so a listener does not see the piece in two slots.
  second->Place(piece);
  EXPECT_EQ(reports, (std::vector<std::string>{"first placed", "first removed", "second placed"}));
  EXPECT_TRUE(first->IsEmpty());
  EXPECT_EQ(piece->CurrentSlot(), second);
  // No anchor was given to this slot, so the piece hangs directly under the slot's own transform.
  EXPECT_EQ(piece->transform()->parent(), second->transform());
}

TEST_F(BoardRulesTest, ASecondWrongJudgementShowsTheMarkerForAFullDurationAgain) {
  EmojiSlot* slot = MakeSlot({egg});
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  marker->transform()->SetParent(slot->transform());
  slot->SetIncorrectFeedback(marker);
  slot->ShowIncorrectFeedback(0.5f);
  Seconds(0.3f);
  slot->ShowIncorrectFeedback(0.5f);
  // The clock is now at 0.7 s. The first showing would have ended at 0.5 s, but the second call at
  // 0.3 s moved the end to 0.8 s, which the next step to 0.85 s passes.
  Seconds(0.4f);
  EXPECT_TRUE(marker->activeSelf());
  Seconds(0.15f);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(BoardRulesTest, MoreSlotsThanPiecesIsJudgedOnceEveryPieceIsPlacedAndGoesStraightToVictoryWithoutARoot) {
  Diagram* board = MakeBoard(2, {egg}, 1, egg);
  Frames(1);
  ASSERT_EQ(EmojiFactory::GetAll().size(), 1u);
  // The only piece is placed, so the check starts although the second slot is empty.
  Slot(board, 0)->Place(EmojiFactory::GetAll()[0].get());
  EXPECT_TRUE(board->IsChecking());
  // This is the 0.5 s check delay, the 0.8 s pause after a solved board and a small margin.
  // Without a "Root" child there is no 0.4 s scale-out to wait for.
  Seconds(0.5f + 0.8f + 0.05f);
  EXPECT_EQ(State(), GameState::Victory);
  EXPECT_TRUE(Slot(board, 1)->IsEmpty());
}

TEST_F(BoardRulesTest, TheCurrentBoardReadsAsNullOnceItIsDestroyed) {
  Diagram* board = MakeBoard(1, {egg}, 1, egg);
  // The board is current as soon as it is built, before any frame has run.
  EXPECT_EQ(DiagramSystem::CurrentDiagram(), board);
  engine::Object::Destroy(board->gameObject());
  Frames(1);
  EXPECT_EQ(DiagramSystem::CurrentDiagram(), nullptr);
}

TEST_F(BoardRulesTest, ASelectionLeftByADestroyedPieceDoesNotBlockTheNextDrag) {
  Emoji* piece = MakePiece(egg);
  // The piece is selected directly, without a pointer press, so no release will come to end the
  // selection.
  EmojiDragManager::Select(piece);
  engine::Object::Destroy(piece->gameObject());
  Frames(1);
  EXPECT_FALSE(EmojiDragManager::HasSelected());
}

}  // namespace
}  // namespace boardtest
