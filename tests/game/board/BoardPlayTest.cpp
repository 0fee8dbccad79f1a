// The check, the pieces and dragging on boards built in code from the slot and piece templates,
// with emojis made in code, so nothing here depends on the shipped levels.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardTest.h"
#include "engine/log/Log.h"

namespace boardtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSlotTemplate = "board/templates/emoji_slot.template.json";

// Every sound, haptic, slot report and lost life of a board, in the order they happen.
class JournalHaptics : public Solvane::HapticsCore::IHapticProvider {
 public:
  explicit JournalHaptics(std::vector<std::string>& journal) : journal_(journal) {}
  bool SupportsEmphasis() const override { return true; }
  bool SupportsPreset() const override { return true; }
  void Initialize() override {}
  void PlayEmphasis(float, float) override {}
  void PlayConstant(float, float, float) override {}
  void PlayPreset(HapticPresetType type) override {
    journal_.push_back(type == HapticPresetType::Failure ? "haptic Failure" : "haptic " + std::to_string(int(type)));
  }

 private:
  std::vector<std::string>& journal_;
};

struct SlotPlan {
  Vector3 position;
  EmojiSO* expected;
  bool active = true;
};

class BoardPlayTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    LoadTray();
    a = MakeEmoji("A");
    b = MakeEmoji("B");
    c = MakeEmoji("C");
    Solvane::HapticsCore::Haptics::Initialize(std::make_shared<JournalHaptics>(journal));
    Solvane::Sounds::Sound::OnSFXPlayed.Add(engine::EventKey::Of(this, &BoardPlayTest::SetUp),
                                            [this](const std::string& id) { journal.push_back("sfx " + id); });
    Diagram::OnIncorrect.Add(engine::EventKey::Of(this, &BoardPlayTest::TearDown), [this] {
      ++lives;
      journal.push_back("incorrect");
    });
  }

  EmojiSO* MakeEmoji(const std::string& name) {
    auto emoji = engine::MakeObject<EmojiSO>();
    emoji->setName(name);
    emoji->SetDisplayName(name);
    emojis_.push_back(emoji);
    return emoji.get();
  }

  // Slots from the slot template at the given places, then the board, then its tray.
  Diagram* MakeBoard(const std::vector<SlotPlan>& slots, const std::vector<EmojiSO*>& tray) {
    engine::GameObject* root = engine::GameObject::Create("Board");
    boardObject = root;
    for (const SlotPlan& plan : slots) {
      engine::GameObject* slot = engine::Instantiate(engine::Assets::LoadTemplate(kSlotTemplate).get());
      slot->transform()->SetParent(root->transform());
      slot->transform()->setPosition(plan.position);
      slot->GetComponent<EmojiSlot>()->SetExpectedEmojis({plan.expected});
      slot->SetActive(plan.active);
      allSlots.push_back(slot->GetComponent<EmojiSlot>());
    }
    auto* board = root->AddComponent<Diagram>();
    std::vector<engine::Ref<EmojiSO>> available(tray.begin(), tray.end());
    board->SetAvailableEmojis(available);
    Seconds(0.5f);  // the tray has popped in
    return board;
  }

  // The spawned piece of that emoji (the first one when there are several).
  static Emoji* PieceOf(const EmojiSO* emoji) {
    for (const auto& piece : EmojiFactory::GetAll())
      if (piece != nullptr && piece->Data() == emoji) return piece.get();
    return nullptr;
  }
  static bool MarkerShown(const EmojiSlot* slot) {
    return slot->transform()->Find("Incorrect")->gameObject()->activeSelf();
  }
  static float PlanarDistance(const Vector3& p, const Vector3& q) { return std::hypot(p.x - q.x, p.y - q.y); }

  std::vector<std::string> journal;
  std::vector<EmojiSlot*> allSlots;
  int lives = 0;
  EmojiSO* a = nullptr;
  EmojiSO* b = nullptr;
  EmojiSO* c = nullptr;

 private:
  std::vector<std::shared_ptr<EmojiSO>> emojis_;
};

// Each wrong slot shows its marker and is emptied, slot by slot; then, once for the check,
// the wrong sound, the failure haptic and the lost life, while the pieces still wait.
TEST_F(BoardPlayTest, OneWrongJudgementRunsItsEffectsInOrder) {
  Diagram* board = MakeBoard({{{-1.5f, 1, 0}, a}, {{0, 1, 0}, b}, {{1.5f, 1, 0}, c}}, {a, b, c});
  for (size_t i = 0; i < allSlots.size(); ++i) {
    EmojiSlot* slot = allSlots[i];
    slot->OnChanged.Add(engine::EventKey::Of(slot, &EmojiSlot::Clear), [this, slot, i](SlotStatus status) {
      if (status == SlotStatus::Remove)
        journal.push_back("slot " + std::to_string(i) + " out" + (MarkerShown(slot) ? ", marked" : ""));
    });
  }
  allSlots[0]->Place(PieceOf(c));
  allSlots[1]->Place(PieceOf(b));
  allSlots[2]->Place(PieceOf(a));
  ASSERT_TRUE(board->IsChecking());
  journal.clear();

  Seconds(0.5f);
  EXPECT_THAT(journal,
              ElementsAre("slot 0 out, marked", "slot 2 out, marked", "sfx SFX_EMOJI_WRONG", "haptic Failure", "incorrect"));
  EXPECT_FALSE(PieceOf(c)->IsReturning());
  EXPECT_EQ(allSlots[1]->CurrentEmoji(), PieceOf(b)) << "the right piece stays";
}

// Between the judgement and the ejection nothing starts a check, and a wrong piece dropped into
// a slot in that time is taken out again and sent home with the others.
TEST_F(BoardPlayTest, PlacementsDuringTheEjectionWaitAreUndoneAndStartNoCheck) {
  Diagram* board = MakeBoard({{{-1.5f, 1, 0}, a}, {{1.5f, 1, 0}, b}}, {a, b});
  Emoji* pieceA = PieceOf(a);
  Emoji* pieceB = PieceOf(b);
  allSlots[0]->Place(pieceB);
  allSlots[1]->Place(pieceA);
  Seconds(0.55f);
  ASSERT_EQ(lives, 1);
  ASSERT_TRUE(allSlots[0]->IsEmpty() && allSlots[1]->IsEmpty());

  // Within the 0.2 s wait the board is filled again, rightly this time.
  allSlots[0]->Place(pieceA);
  allSlots[1]->Place(pieceB);
  EXPECT_TRUE(board->IsChecking());
  Seconds(0.2f);
  EXPECT_FALSE(board->IsChecking());
  EXPECT_TRUE(allSlots[0]->IsEmpty());
  EXPECT_TRUE(allSlots[1]->IsEmpty());
  EXPECT_TRUE(pieceA->IsReturning());
  EXPECT_EQ(pieceA->transform()->parent(), EmojiFactory::Parent());
  Seconds(1.5f);
  EXPECT_EQ(lives, 1);
  EXPECT_EQ(State(), GameState::Playing) << "no second check ran";

  // The first placement after the wait that fills the board starts the next check.
  allSlots[0]->Place(pieceA);
  allSlots[1]->Place(pieceB);
  EXPECT_TRUE(board->IsChecking());
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::Victory);
}

// A handler of the lost life that changes the state to Defeat does so inside the judgement; the
// wrong pieces still wait their 0.2 s before they fly home.
TEST_F(BoardPlayTest, ADefeatRaisedInsideTheJudgementComesBeforeTheEjection) {
  MakeBoard({{{-1.5f, 1, 0}, a}, {{1.5f, 1, 0}, b}}, {a, b});
  std::vector<bool> returningAtDefeat;
  Diagram::OnIncorrect.Add(engine::EventKey(), [&] {
    Solvane::GameLoop::GameManager::ChangeState(GameState::Defeat);
    returningAtDefeat.push_back(PieceOf(a)->IsReturning());
  });
  Emoji* wrong = PieceOf(a);
  const Vector3 placedAt = SlotPosition(allSlots[1]);
  allSlots[0]->Place(PieceOf(b));
  allSlots[1]->Place(wrong);
  Seconds(0.5f);
  EXPECT_EQ(State(), GameState::Defeat);
  EXPECT_THAT(returningAtDefeat, ElementsAre(false));
  EXPECT_EQ(wrong->transform()->position(), placedAt) << "the pieces wait where they were";
  Seconds(0.2f);
  EXPECT_TRUE(wrong->IsReturning());
  Seconds(1.0f);
  EXPECT_EQ(wrong->transform()->position(), wrong->StartPosition());
}

// A slot on an inactive object is no part of the board: it is not waited for and not judged.
TEST_F(BoardPlayTest, InactiveSlotsAreNoPartOfTheBoard) {
  Diagram* board = MakeBoard({{{-1.5f, 1, 0}, a}, {{0, 1, 0}, a, false}, {{1.5f, 1, 0}, b}}, {a, b, c});
  ASSERT_EQ(board->Slots().size(), 2u);
  allSlots[1]->Place(PieceOf(c));  // a wrong piece in the hidden slot
  allSlots[0]->Place(PieceOf(a));
  EXPECT_FALSE(board->IsChecking());
  allSlots[2]->Place(PieceOf(b));
  EXPECT_TRUE(board->IsChecking()) << "the two active slots are all the board has";
  Seconds(1.5f);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(State(), GameState::Victory);
}

// Dropping a piece back on the slot that holds it is a drop on an occupied slot: a warning, no
// report to the board, and the piece flies back into its slot.
TEST_F(BoardPlayTest, ADropOnThePiecesOwnSlotWarnsAndReportsNothing) {
  Diagram* board = MakeBoard({{{-1.5f, 1, 0}, a}, {{1.5f, 1, 0}, b}}, {a, b, c});
  Emoji* piece = PieceOf(a);
  EmojiSlot* slot = allSlots[0];
  DragTo(piece, SlotPosition(slot));
  ASSERT_EQ(slot->CurrentEmoji(), piece);
  int reports = 0;
  slot->OnChanged.Add(engine::EventKey(), [&](SlotStatus) { ++reports; });
  engine::LogCapture log;

  DragTo(piece, SlotPosition(slot) + Vector3(0.1f, 0.1f, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SLOT] Slot already occupied!"));
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(board->IsChecking());
  EXPECT_EQ(slot->CurrentEmoji(), piece);
  Seconds(0.5f);
  EXPECT_EQ(piece->transform()->position(), SlotPosition(slot));
}

// At 10 units a second, in a straight line: three units take 18 frames of 1/60 s, and the
// piece stops exactly on its place.
TEST_F(BoardPlayTest, AReturnOfThreeUnitsTakesThreeTenthsOfASecondAtAnEvenSpeed) {
  MakeBoard({{{-1.5f, 1, 0}, a}}, {a, b});
  Emoji* piece = PieceOf(b);
  const Vector3 home = piece->StartPosition();
  piece->transform()->setPosition(home + Vector3(0, 3, 0));
  piece->StartReturn();
  Frames(9);
  EXPECT_NEAR(PlanarDistance(piece->transform()->position(), home), 1.5f, 1e-3f) << "half way at half time";
  Frames(8);
  EXPECT_TRUE(piece->IsReturning());
  EXPECT_NEAR(PlanarDistance(piece->transform()->position(), home), 1.0f / 6, 1e-3f);
  Frames(1);
  EXPECT_FALSE(piece->IsReturning());
  EXPECT_EQ(piece->transform()->position().x, home.x);
  EXPECT_EQ(piece->transform()->position().y, home.y);
}

// Discard tells its listeners once, forgets them and destroys the piece, leaving the slot and
// the tray's list as they were; a piece that is inactive is not discarded.
TEST_F(BoardPlayTest, DiscardDestroysThePieceAfterTellingItsListeners) {
  MakeBoard({{{-1.5f, 1, 0}, a}, {{1.5f, 1, 0}, b}}, {a, b});
  Emoji* piece = PieceOf(a);
  allSlots[0]->Place(piece);
  int reports = 0;
  allSlots[0]->OnChanged.Add(engine::EventKey(), [&](SlotStatus) { ++reports; });
  std::vector<Emoji*> told;
  piece->OnDiscarded.Add(engine::EventKey(), [&](Emoji* e) { told.push_back(e); });

  piece->Discard();
  EXPECT_THAT(told, ElementsAre(piece));
  EXPECT_FALSE(piece->OnDiscarded.HasSubscribers());
  engine::Ref<Emoji> handle(piece);
  Frames(1);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(reports, 0) << "the slot is not told";
  EXPECT_EQ(EmojiFactory::GetAll().size(), 2u);

  Emoji* other = PieceOf(b);
  other->gameObject()->SetActive(false);
  other->OnDiscarded.Add(engine::EventKey(), [&](Emoji* e) { told.push_back(e); });
  other->Discard();
  Frames(1);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_NE(engine::Ref<Emoji>(other), nullptr);
}

// Switching dragging off freezes a drag where it is; switched on again, the held pointer moves
// the piece on, and a pointer let go meanwhile ends the drag, so no piece hangs where it froze.
TEST_F(BoardPlayTest, AFrozenDragResumesWithTheHeldPointerAndEndsIfLetGoMeanwhile) {
  MakeBoard({{{-1.5f, 1, 0}, a}, {{1.5f, 1, 0}, b}}, {a, b});
  Emoji* piece = PieceOf(a);
  Press(piece->transform()->position());
  Move({0, 0, 0});
  Frames(5);
  EmojiDragManager::EnableDrag(false);
  const Vector3 frozen = piece->transform()->position();
  Move({1, 1, 0});
  Frames(10);
  EXPECT_EQ(piece->transform()->position(), frozen);
  EXPECT_EQ(EmojiDragManager::Selected(), piece);

  EmojiDragManager::EnableDrag(true);
  Frames(40);
  EXPECT_NEAR(PlanarDistance(piece->transform()->position(), {1, 1, 0}), 0, 1e-2f) << "the held pointer leads on";

  EmojiDragManager::EnableDrag(false);
  Release({1, 1, 0});
  EmojiDragManager::EnableDrag(true);
  Frames(5);
  EXPECT_FALSE(EmojiDragManager::HasSelected());
}

// Where two slot colliders both hold the piece, it goes to the slot whose object is nearer.
TEST_F(BoardPlayTest, APieceDroppedWhereTwoSlotsOverlapGoesToTheNearerOne) {
  MakeBoard({{{-0.25f, 1.5f, 0}, a}, {{0.25f, 1.5f, 0}, b}, {{0, -0.5f, 0}, c}}, {a, b, c});
  DragTo(PieceOf(a), {0.1f, 1.5f, 0});
  EXPECT_EQ(allSlots[1]->CurrentEmoji(), PieceOf(a));
  DragTo(PieceOf(b), {-0.1f, 1.5f, 0});
  EXPECT_EQ(allSlots[0]->CurrentEmoji(), PieceOf(b));
}

// A pointer outside the screen reads as the piece's own position: picked up at its centre, the
// piece stays put; picked up beside it, it drifts by the grip's offset.
TEST_F(BoardPlayTest, APointerOffTheScreenReadsAsThePiecesOwnPosition) {
  MakeBoard({{{-1.5f, 1, 0}, a}}, {a, b});
  for (float grip : {0.0f, 0.2f}) {
    SCOPED_TRACE(grip);
    Emoji* piece = PieceOf(grip == 0 ? a : b);
    const Vector3 start = piece->transform()->position();
    Press(start + Vector3(grip, 0, 0));
    Point(engine::PointerAction::Move, {-40, 480});
    Frames(9);
    // Each frame closes a quarter of the gap to its own position less the grip.
    EXPECT_NEAR(piece->transform()->position().x, start.x - grip * 10 * 0.25f, 2e-3f);
    EXPECT_NEAR(piece->transform()->position().y, start.y, 2e-3f);
    Point(engine::PointerAction::Move, {-40, 480});
    Point(engine::PointerAction::Release, {-40, 480});
  }
}

}  // namespace
}  // namespace boardtest
