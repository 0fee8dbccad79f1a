// The farm board played as a player would: pieces dragged with the pointer over stepped frames.
#include <regex>

#include "BoardTest.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "game/board/EmojiVisual.h"

namespace boardtest {
namespace {

// Plays the farm board through pointer events and checks what the player would see, hear and lose.
// Filling the board starts a check that waits 0.5 s and then judges the slots. Wrong pieces are
// marked for 0.5 s and fly home after 0.2 s, with one OnIncorrect event for the whole board,
// counted in `incorrect`. A solved board pauses 0.8 s, scales out for 0.4 s and then asks for
// victory, so about 1.7 s pass from the last placement. The waits in the tests are chosen to land
// just before or after these moments.
class BoardSceneTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Subscribed before the board exists, so no judgement can be missed. The object and method are
    // only the key of the subscription, and SetUp is not called again.
    Diagram::OnIncorrect.Add(engine::EventKey::Of(this, &BoardSceneTest::SetUp), [this] { ++incorrect; });
    board = LoadFarmBoard();
    Seconds(0.8f);  // the board has scaled in and the tray has popped in
    // The lookups come after the wait because the pieces are spawned by the board on its first
    // frames. A missing name would give null here.
    milk = Piece("Milk");
    honey = Piece("Honey");
    egg = Piece("Egg");
  }
  // The farm board's slots, left to right: milk (cow), honey (bee), egg (chicken).
  EmojiSlot* MilkSlot() { return Slot(board, 0); }
  EmojiSlot* HoneySlot() { return Slot(board, 1); }
  EmojiSlot* EggSlot() { return Slot(board, 2); }
  // The slot must have a child called "Incorrect", since the result of Find is used without a
  // check.
  static bool MarkerShown(EmojiSlot* slot) { return slot->transform()->Find("Incorrect")->gameObject()->activeSelf(); }

  Diagram* board = nullptr;
  Emoji* milk = nullptr;
  Emoji* honey = nullptr;
  Emoji* egg = nullptr;
  int incorrect = 0;
};

TEST_F(BoardSceneTest, TheFarmBoardLaysOutItsSlotsAndTray) {
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(DiagramSystem::CurrentDiagram(), board);
  ASSERT_EQ(board->Slots().size(), 3u);
  ASSERT_EQ(EmojiFactory::GetAll().size(), 3u);
  ASSERT_TRUE(milk && honey && egg);
  // Tray order honey, egg, milk from the left column, on the tray's row.
  const Vector3 tray = EmojiFactory::Parent()->position();
  EXPECT_EQ(honey->transform()->position(), Vector3(tray.x - 1.5f, tray.y, tray.z));
  EXPECT_EQ(egg->transform()->position(), Vector3(tray.x - 0.75f, tray.y, tray.z));
  EXPECT_EQ(milk->transform()->position(), Vector3(tray.x, tray.y, tray.z));
  // The pop-in has ended during SetUp, so full scale is expected here.
  for (const auto& piece : EmojiFactory::GetAll()) {
    EXPECT_EQ(piece->transform()->localScale(), Vector3::one);
    EXPECT_EQ(piece->gameObject()->layer(), engine::LayerMask::NameToLayer("Emoji"));
    EXPECT_TRUE(piece->Visual()->SpriteRenderer()->sprite()->HasPixels());
  }
  EXPECT_EQ(MilkSlot()->gameObject()->layer(), engine::LayerMask::NameToLayer("Slot"));
  // Three pieces fit in one row of five, so the one-row background is the one that can be found.
  EXPECT_TRUE(engine::GameObject::Find("Tray Background One Row"));
  EXPECT_FALSE(engine::GameObject::Find("Tray Background Two Rows"));
  EXPECT_EQ(boardObject->transform()->Find("Root")->localScale(), Vector3::one);
  EXPECT_FALSE(MarkerShown(MilkSlot()));
}

TEST_F(BoardSceneTest, DraggingAPieceIntoASlotPlacesIt) {
  std::vector<Emoji*> started;
  // The address of the local vector serves as the key, and Frames merely completes it. The lambda
  // writes into the vector, which outlives the steps below.
  EmojiDragManager::OnDragStarted.Add(engine::EventKey::Of(&started, &BoardSceneTest::Frames),
                                      [&](Emoji* e) { started.push_back(e); });
  // Press steps one frame itself, so the pick-up can be checked straight away.
  Press(milk->transform()->position());
  EXPECT_EQ(started, std::vector<Emoji*>{milk});
  EXPECT_EQ(EmojiDragManager::Selected(), milk);
  // A held piece is drawn at order 6. Once placed it takes the slot's own order instead.
  EXPECT_EQ(milk->Visual()->SpriteRenderer()->sortingOrder(), 6);
  EXPECT_EQ(SfxCount("sfx_emoji_pickup"), 1u);
  EXPECT_EQ(haptics->Count(HapticPresetType::SoftImpact), 1u);

  Move(SlotPosition(MilkSlot()));
  // The piece follows the pointer with a lag, and 40 frames let it catch up before the release.
  Frames(40);
  Release(SlotPosition(MilkSlot()));
  EXPECT_FALSE(EmojiDragManager::HasSelected());
  EXPECT_EQ(MilkSlot()->CurrentEmoji(), milk);
  EXPECT_EQ(milk->CurrentSlot(), MilkSlot());
  EXPECT_EQ(milk->transform()->parent(), MilkSlot()->GetAnchor());
  EXPECT_EQ(milk->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(milk->Visual()->SpriteRenderer()->sortingOrder(), MilkSlot()->RenderOrder());
  EXPECT_EQ(SfxCount("sfx_emoji_placed"), 1u);
  // The count is cumulative: one impact for the pick-up and one for the placement.
  EXPECT_EQ(haptics->Count(HapticPresetType::SoftImpact), 2u);
  Seconds(1.0f);
  EXPECT_FALSE(board->IsChecking()) << "one piece of three placed: no check yet";
}

TEST_F(BoardSceneTest, ASolvedBoardScalesOutAndReachesVictory) {
  DragTo(milk, SlotPosition(MilkSlot()));
  DragTo(honey, SlotPosition(HoneySlot()));
  DragTo(egg, SlotPosition(EggSlot()));
  // The release of the third piece starts the check, and the times below count from here.
  ASSERT_TRUE(board->IsChecking());
  Seconds(0.45f);
  EXPECT_EQ(SfxCount("sfx_clap"), 0u) << "the check waits its delay";
  // This makes 0.55 s, just past the 0.5 s delay, so the board has been judged and both sounds
  // have played.
  Seconds(0.1f);
  EXPECT_EQ(SfxCount("sfx_clap"), 1u);
  EXPECT_EQ(SfxCount("sfx_sublevel_victory"), 1u);
  EXPECT_EQ(SfxCount("sfx_emoji_wrong"), 0u);
  EXPECT_EQ(incorrect, 0);
  // This makes 1.65 s, just short of 0.5 + 0.8 + 0.4 = 1.7 s. The next 0.2 s goes past it.
  Seconds(1.1f);
  EXPECT_EQ(State(), GameState::Playing) << "0.8 s pause and 0.4 s scale-out come first";
  Seconds(0.2f);
  EXPECT_EQ(State(), GameState::Victory);
  EXPECT_EQ(boardObject->transform()->Find("Root")->localScale(), Vector3::zero);
  EXPECT_EQ(MilkSlot()->CurrentEmoji(), milk) << "right pieces stay";
}

TEST_F(BoardSceneTest, WrongPiecesAreMarkedEjectedAndFlyHomeWhileOneLifeIsTaken) {
  // The homes are noted now to compare with where the pieces land after the flight.
  const Vector3 eggHome = egg->StartPosition();
  const Vector3 milkHome = milk->StartPosition();
  // Each piece goes into a slot that expects another one, so all three are wrong, yet the board
  // costs one life and plays one wrong sound.
  DragTo(egg, SlotPosition(MilkSlot()));
  DragTo(milk, SlotPosition(HoneySlot()));
  DragTo(honey, SlotPosition(EggSlot()));
  Seconds(0.55f);
  EXPECT_EQ(incorrect, 1);
  EXPECT_EQ(SfxCount("sfx_emoji_wrong"), 1u);
  EXPECT_EQ(haptics->Count(HapticPresetType::Failure), 1u);
  // The slots are emptied at the moment of judgement, while the pieces still wait to fly. A test
  // of emptiness therefore does not tell whether the ejection has begun.
  for (EmojiSlot* slot : {MilkSlot(), HoneySlot(), EggSlot()}) {
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_TRUE(MarkerShown(slot));
  }
  EXPECT_FALSE(egg->IsReturning()) << "the ejection waits 0.2 s";
  // This makes 0.75 s, past the ejection at 0.5 + 0.2 = 0.7 s. The pieces are back under the
  // tray's parent and drawn at order 0, and the check is over although they are still in the air.
  Seconds(0.2f);
  EXPECT_TRUE(egg->IsReturning());
  EXPECT_EQ(egg->transform()->parent(), EmojiFactory::Parent());
  EXPECT_EQ(egg->Visual()->SpriteRenderer()->sortingOrder(), 0);
  EXPECT_FALSE(board->IsChecking());
  EXPECT_TRUE(MarkerShown(MilkSlot()));
  // This makes 1.05 s, past the end of the markers at 0.5 + 0.5 = 1.0 s.
  Seconds(0.3f);
  EXPECT_FALSE(MarkerShown(MilkSlot())) << "markers show for 0.5 s";
  Seconds(1.0f);
  EXPECT_EQ(egg->transform()->position(), eggHome);
  EXPECT_EQ(milk->transform()->position(), milkHome);
  EXPECT_EQ(incorrect, 1);
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(BoardSceneTest, OnlyTheWrongPieceLeavesAndTheNextFullBoardIsJudgedAgain) {
  // Honey is right, while egg and milk are swapped, so two of the three pieces are ejected.
  DragTo(honey, SlotPosition(HoneySlot()));
  DragTo(egg, SlotPosition(MilkSlot()));
  DragTo(milk, SlotPosition(EggSlot()));
  // The wait covers the judgement, the ejection and the flight, so the next drags pick up pieces
  // that rest at home.
  Seconds(1.5f);
  EXPECT_EQ(incorrect, 1);
  EXPECT_EQ(HoneySlot()->CurrentEmoji(), honey);
  EXPECT_TRUE(MilkSlot()->IsEmpty());
  // Honey kept its slot, so these two drags fill the board again and start a new check.
  DragTo(milk, SlotPosition(MilkSlot()));
  DragTo(egg, SlotPosition(EggSlot()));
  Seconds(2.0f);
  EXPECT_EQ(incorrect, 1);
  EXPECT_EQ(State(), GameState::Victory);
}

TEST_F(BoardSceneTest, PlacementsDuringACheckStartNoSecondCheck) {
  DragTo(egg, SlotPosition(MilkSlot()));
  DragTo(milk, SlotPosition(HoneySlot()));
  DragTo(honey, SlotPosition(EggSlot()));
  // Swap honey into the empty space and back while the first check is pending.
  DragTo(honey, {0, -1.0f, 0});
  Seconds(0.3f);
  DragTo(honey, SlotPosition(EggSlot()));
  // A second check would have passed its 0.5 s delay by now and would show in both counts.
  Seconds(1.5f);
  EXPECT_EQ(incorrect, 1);
  EXPECT_EQ(SfxCount("sfx_emoji_wrong"), 1u);
}

TEST_F(BoardSceneTest, ADropOnAnOccupiedSlotWarnsAndThePieceFliesHome) {
  DragTo(milk, SlotPosition(MilkSlot()));
  // The capture starts after the first drag, so the warning can only come from the drop on the
  // filled slot.
  engine::LogCapture log;
  DragTo(egg, SlotPosition(MilkSlot()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SLOT] Slot already occupied!"));
  EXPECT_EQ(MilkSlot()->CurrentEmoji(), milk);
  EXPECT_FALSE(egg->IsPlaced());
  Seconds(1.0f);
  EXPECT_EQ(egg->transform()->position(), egg->StartPosition());
}

TEST_F(BoardSceneTest, ReleasingOverEmptySpaceSendsThePieceHome) {
  DragTo(milk, {1.0f, -1.0f, 0});
  // The flight begins with the release, and no placement sound is played for a drop outside the
  // slots.
  EXPECT_TRUE(milk->IsReturning());
  EXPECT_EQ(SfxCount("sfx_emoji_placed"), 0u);
  Seconds(1.0f);
  EXPECT_FALSE(milk->IsReturning());
  EXPECT_EQ(milk->transform()->position(), milk->StartPosition());
  // After landing, the piece gives up the raised order it had while held.
  EXPECT_EQ(milk->Visual()->SpriteRenderer()->sortingOrder(), milk->Visual()->BaseSortingOrder());
}

TEST_F(BoardSceneTest, APiecePickedFromItsSlotReturnsThereOnlyWhenReleasedNearAndHigh) {
  DragTo(milk, SlotPosition(MilkSlot()));
  const Vector3 anchor = SlotPosition(MilkSlot());
  // 0.8 beside the anchor (outside every slot collider) and well above the tray: back in.
  DragTo(milk, anchor + Vector3(0, 0.8f, 0));
  // The slot holds the piece again right after the release, while its position is given half a
  // second to settle back on the anchor.
  EXPECT_EQ(milk->CurrentSlot(), MilkSlot());
  Seconds(0.5f);
  EXPECT_EQ(milk->transform()->position(), anchor);
  // 1.2 away: out of the slot and home.
  DragTo(milk, anchor + Vector3(0, 1.2f, 0));
  EXPECT_FALSE(milk->IsPlaced());
  EXPECT_TRUE(MilkSlot()->IsEmpty());
  Seconds(1.0f);
  EXPECT_EQ(milk->transform()->position(), milk->StartPosition());
}

TEST_F(BoardSceneTest, WithDraggingOffAPressPicksNothingUp) {
  EmojiDragManager::EnableDrag(false);
  Press(milk->transform()->position());
  EXPECT_FALSE(EmojiDragManager::HasSelected());
  EXPECT_EQ(SfxCount("sfx_emoji_pickup"), 0u);
  // Ends the press, so the pointer is not left down.
  Release(milk->transform()->position());
}

// Dragging switched off mid-drag (the hint popup) leaves the drag as it is; the release that came
// meanwhile ends it once dragging is on again, where the piece is: in a slot or home.
TEST_F(BoardSceneTest, AReleaseMissedWhileDraggingWasOffEndsTheDragWhenItIsBackOn) {
  // Both passes start with milk at home, which is why the slot pass has to bring it back before
  // the loop repeats.
  for (bool overSlot : {true, false}) {
    SCOPED_TRACE(overSlot ? "over its slot" : "over nothing");
    const Vector3 to = overSlot ? SlotPosition(MilkSlot()) : Vector3(0, 1.5f, 0);
    Press(milk->transform()->position());
    Move(to);
    Frames(40);
    EmojiDragManager::EnableDrag(false);
    // The release reaches the input while dragging is off, so the drag manager does not act on it
    // yet.
    Release(to);
    Frames(5);
    EXPECT_EQ(EmojiDragManager::Selected(), milk) << "the switch alone ends no drag";
    EmojiDragManager::EnableDrag(true);
    // One frame after dragging is back on is enough to end the drag, with no further pointer
    // event.
    Frames(1);
    EXPECT_FALSE(EmojiDragManager::HasSelected());
    Seconds(1.0f);
    if (overSlot) {
      EXPECT_EQ(MilkSlot()->CurrentEmoji(), milk);
      // Dragging the piece to its own home takes it out of the slot, so the checks below hold for
      // both passes.
      DragTo(milk, milk->StartPosition());
      Seconds(1.0f);
    }
    EXPECT_FALSE(milk->IsPlaced());
    EXPECT_EQ(milk->transform()->position(), milk->StartPosition());
  }
}

TEST_F(BoardSceneTest, ASecondTouchDropsThePieceAsAReleaseWould) {
  Press(milk->transform()->position());
  Move(SlotPosition(MilkSlot()));
  Frames(40);
  // The second touch comes at the pointer's last position, over the slot, so the piece is placed
  // there without a release.
  Touches(2);
  EXPECT_FALSE(EmojiDragManager::HasSelected());
  EXPECT_EQ(MilkSlot()->CurrentEmoji(), milk);
}

TEST_F(BoardSceneTest, OfTwoOverlappingPiecesTheNearerOneIsPicked) {
  const Vector3 at = milk->transform()->position();
  egg->transform()->setPosition(at + Vector3(0.2f, 0, 0));
  // The press is 0.15 from milk's centre and 0.05 from egg's, so egg wins although both can be
  // hit.
  Press(at + Vector3(0.15f, 0, 0));
  EXPECT_EQ(EmojiDragManager::Selected(), egg);
}

TEST_F(BoardSceneTest, ABoardDestroyedDuringItsSolvedSequenceDoesNotWinTheNextLevel) {
  DragTo(milk, SlotPosition(MilkSlot()));
  DragTo(honey, SlotPosition(HoneySlot()));
  DragTo(egg, SlotPosition(EggSlot()));
  // At 0.8 s the board has been judged, but its pause runs until 1.3 s.
  Seconds(0.8f);
  ASSERT_EQ(SfxCount("sfx_clap"), 1u);
  engine::Object::Destroy(boardObject);
  // About 0.9 s of the sequence was left, so a win that survived the destruction would have
  // arrived by now.
  Seconds(2.0f);
  EXPECT_EQ(State(), GameState::Playing);
}

// The settings opened during the solved sequence: the win waits behind the pause, and a restart
// from there (the board destroyed) wins nothing.
TEST_F(BoardSceneTest, ABoardSolvedWhileThePauseBeganWinsOnlyOncePlayResumes) {
  DragTo(milk, SlotPosition(MilkSlot()));
  DragTo(honey, SlotPosition(HoneySlot()));
  DragTo(egg, SlotPosition(EggSlot()));
  Seconds(0.8f);
  ASSERT_EQ(SfxCount("sfx_clap"), 1u);
  Solvane::GameLoop::GameManager::ChangeState(GameState::Paused);
  // The 0.9 s that were left run out during the pause, and still the state does not change.
  Seconds(2.0f);
  EXPECT_EQ(State(), GameState::Paused);
  Solvane::GameLoop::GameManager::ChangeState(GameState::Playing);
  // Two frames could not hold the rest of the sequence, so it has already run out under the pause
  // and only the win itself was waiting.
  Frames(2);
  EXPECT_EQ(State(), GameState::Victory);
}

// A board solved after its last life went (dragging handed back by a hint video that ended
// then) asks for no win the machine refuses: it wins after a revive, and nothing on the way to a
// retry.
class BoardSolvedAfterLossTest : public BoardSceneTest {
 protected:
  void SolveAfterLoss() {
    Solvane::GameLoop::GameManager::ChangeState(GameState::Defeat);
    // Dragging is turned on explicitly so that the board can still be solved in the Defeat state.
    EmojiDragManager::EnableDrag(true);
    DragTo(milk, SlotPosition(MilkSlot()));
    DragTo(honey, SlotPosition(HoneySlot()));
    DragTo(egg, SlotPosition(EggSlot()));
    // The whole sequence of about 1.7 s runs out here, so from now on only the win is outstanding.
    Seconds(2.0f);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(State(), GameState::Defeat);
  }
  // Built with the fixture, before SetUp runs, so it also hears what is logged while the board is
  // being solved.
  engine::LogCapture log;
};

TEST_F(BoardSolvedAfterLossTest, WinsOnceRevived) {
  SolveAfterLoss();
  Solvane::GameLoop::GameManager::ChangeState(GameState::Playing);
  // The waiting win is taken up within two frames of the return to Playing.
  Frames(2);
  EXPECT_EQ(State(), GameState::Victory);
  EXPECT_FALSE(log.ContainsSubstring("Invalid transition"));
}

TEST_F(BoardSolvedAfterLossTest, WinsNothingOnTheWayToARetry) {
  SolveAfterLoss();
  // Loading is not Playing, so the outstanding win must neither be applied nor be tried and
  // refused with a log entry.
  Solvane::GameLoop::GameManager::ChangeState(GameState::Loading);
  Frames(2);
  EXPECT_EQ(State(), GameState::Loading);
  EXPECT_FALSE(log.ContainsSubstring("Invalid transition"));
}

TEST_F(BoardSceneTest, ABoardDestroyedWhilePausedInItsSolvedSequenceWinsNothing) {
  DragTo(milk, SlotPosition(MilkSlot()));
  DragTo(honey, SlotPosition(HoneySlot()));
  DragTo(egg, SlotPosition(EggSlot()));
  Seconds(0.8f);
  Solvane::GameLoop::GameManager::ChangeState(GameState::Paused);
  // One second outlasts the 0.9 s that were left, so the board is destroyed while its win is
  // already waiting for play to resume.
  Seconds(1.0f);
  engine::Object::Destroy(boardObject);
  Frames(1);
  Solvane::GameLoop::GameManager::ChangeState(GameState::Playing);
  Seconds(1.0f);
  EXPECT_EQ(State(), GameState::Playing);
}

// Dragging stays on while a solved board plays its sequence; pieces moved meanwhile, even into
// a wrong full board, cost nothing and the win still comes.
TEST_F(BoardSceneTest, PiecesMovedDuringTheSolvedSequenceAreNotJudgedAgain) {
  DragTo(milk, SlotPosition(MilkSlot()));
  DragTo(honey, SlotPosition(HoneySlot()));
  DragTo(egg, SlotPosition(EggSlot()));
  Seconds(0.8f);
  ASSERT_EQ(SfxCount("sfx_clap"), 1u);
  // Both slots are emptied first because Place refuses an occupied slot. Calling the slots
  // directly makes the swap immediate, well inside the 0.8 s pause.
  milk->ReleaseSlot();
  egg->ReleaseSlot();
  ASSERT_TRUE(MilkSlot()->Place(egg));
  ASSERT_TRUE(EggSlot()->Place(milk));
  Frames(1);
  EXPECT_FALSE(board->IsChecking());
  // This passes the end of the solved sequence at 1.7 s and leaves time for a wrong judgement to
  // show, had one been started.
  Seconds(1.5f);
  EXPECT_EQ(incorrect, 0);
  EXPECT_EQ(SfxCount("sfx_emoji_wrong"), 0u);
  EXPECT_EQ(State(), GameState::Victory);
}

// Caught on its way home and dropped into a slot, a piece stays in that slot.
TEST_F(BoardSceneTest, APiecePlacedWhileFlyingHomeStaysInItsSlot) {
  // Far from home, the flight is still under way after three frames.
  milk->transform()->setPosition({0, 4, 0});
  milk->StartReturn();
  Frames(3);
  ASSERT_TRUE(milk->IsReturning());
  ASSERT_TRUE(MilkSlot()->Place(milk));
  EXPECT_FALSE(milk->IsReturning());
  // A flight that had not been stopped would have carried the piece away from the slot by now.
  Seconds(1.0f);
  EXPECT_EQ(milk->CurrentSlot(), MilkSlot());
  EXPECT_EQ(milk->transform()->parent(), MilkSlot()->GetAnchor());
  EXPECT_EQ(milk->transform()->position(), SlotPosition(MilkSlot()));
}

TEST_F(BoardSceneTest, ABoardDestroyedDuringItsCheckDelayIsNeverJudged) {
  DragTo(egg, SlotPosition(MilkSlot()));
  DragTo(milk, SlotPosition(HoneySlot()));
  DragTo(honey, SlotPosition(EggSlot()));
  // The last release has only just started the 0.5 s delay, so the board goes before it is judged.
  engine::Object::Destroy(boardObject);
  Seconds(1.5f);
  EXPECT_EQ(incorrect, 0);
  EXPECT_EQ(SfxCount("sfx_emoji_wrong"), 0u);
}

TEST_F(BoardSceneTest, TheHintIsTypedOutOneCharacterAtATime) {
  // The `true` includes inactive objects in the search. The label itself is disabled until the
  // hint is shown.
  auto* label = boardObject->GetComponentInChildren<engine::TextLabel>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->enabled());
  // Kept before ShowHint changes the text, as the later checks build on the authored words.
  const std::string authored = label->text();
  DiagramSystem::CurrentDiagram()->ShowHint();
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text(), "<sprite index=0> " + authored);
  EXPECT_EQ(label->maxVisibleCharacters(), 1);
  const int total = label->characterCount();
  // Every inline picture counts one character, and so do the prefix's picture and space.
  const std::string laidOut = std::regex_replace(authored, std::regex("<sprite index=[0-9]+>"), "#");
  EXPECT_EQ(total, static_cast<int>(laidOut.size()) + 2);
  // One frame is 16.7 ms, less than the 33 ms for a character. The second frame brings 33.3 ms and
  // shows the next one.
  Frames(1);
  EXPECT_EQ(label->maxVisibleCharacters(), 1);
  Frames(1);
  EXPECT_EQ(label->maxVisibleCharacters(), 2) << "33 ms per character, at 60 frames a second two frames";
  Seconds(2.0f);
  EXPECT_EQ(label->maxVisibleCharacters(), total);
  DiagramSystem::CurrentDiagram()->ShowHint();
  EXPECT_EQ(label->text(), "<sprite index=0> <sprite index=0> " + authored);
}

}  // namespace
}  // namespace boardtest
