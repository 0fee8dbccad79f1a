#include "support/Storm.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "framework/gameloop/GameManager.h"
#include "game/board/Diagram.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiFactory.h"
#include "game/flow/GameFlow.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/ui/UIHealth.h"
#include "framework/sounds/Sound.h"
#include "support/ShippedLevels.h"

namespace testsupport {

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;

namespace {

// What a player's input may make the game say without anything being wrong: a drop on a full
// slot, and a video asked for while another one plays.
bool ExpectedWarning(const std::string& message) {
  return message == "[SLOT] Slot already occupied!" || message.rfind("[RV FAILED] placement: ", 0) == 0;
}

std::string StateName(GameState state) { return Solvane::GameLoop::ToString(state); }

// "Panel/CloseButton": enough of the path to tell the buttons of the game apart.
std::string ButtonName(const engine::GameObject* go) {
  std::string name = go->name();
  if (const engine::GameObject* parent = go->ParentObject()) name = parent->name() + "/" + name;
  return name;
}

float Planar(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Accepts(const EmojiSlot* slot, const Emoji* piece) {
  const auto& expected = slot->ExpectedEmojis();
  return std::any_of(expected.begin(), expected.end(),
                     [&](const engine::Ref<EmojiSO>& e) { return e.get() == piece->Data(); });
}

}  // namespace

Storm::Storm(Autoplayer& player, uint32_t seed) : player_(player), random_(seed), startFrame_(player.Frame()) {
  statesSeen_ = player_.Transitions().size();
  logSink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
    if (entry.level == engine::LogLevel::Error)
      Found("error logged: " + entry.message);
    else if (entry.level == engine::LogLevel::Warning && !ExpectedWarning(entry.message))
      Found("warning logged: " + entry.message);
  });
  player_.Recording().Note(fmt::format("storm with seed {} from frame {}", seed, player_.Frame() + 1));
  watcher_ = player_.OnEveryFrame([this] { AfterFrame(); });
}

Storm::~Storm() {
  player_.StopWatching(watcher_);
  engine::Log::RemoveSink(logSink_);
}

// --- randomness ---

int Storm::Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
float Storm::Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
bool Storm::Chance(double p) { return std::bernoulli_distribution(p)(random_); }

// Whole and half pixels, as real pointers report them; the script reads them back exactly.
ScreenPoint Storm::Jitter(ScreenPoint p, float pixels) {
  return {std::round((p.x + Real(-pixels, pixels)) * 2) / 2, std::round((p.y + Real(-pixels, pixels)) * 2) / 2};
}

ScreenPoint Storm::AnyPoint() {
  const float w = static_cast<float>(player_.ScreenWidth());
  const float h = static_cast<float>(player_.ScreenHeight());
  if (Chance(0.85)) return Jitter({Real(0, w), Real(0, h)}, 0);
  // Off the screen: past one edge or a corner.
  ScreenPoint p{Real(-200, w + 200), Real(-200, h + 200)};
  if (p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) p.x = Chance(0.5) ? -Real(1, 200) : w + Real(1, 200);
  return Jitter(p, 0);
}

// --- events, each for the next frame ---

void Storm::Press(ScreenPoint at) {
  player_.Recording().Press(player_.Frame() + 1, at.x, at.y);
  held_ = true;
  last_ = at;
}

void Storm::Move(ScreenPoint to) {
  player_.Recording().Move(player_.Frame() + 1, to.x, to.y);
  last_ = to;
}

void Storm::Release(ScreenPoint at) {
  player_.Recording().Release(player_.Frame() + 1, at.x, at.y);
  held_ = false;
  last_ = at;
}

void Storm::Touches(int count) {
  player_.Recording().Touches(player_.Frame() + 1, count);
  touches_ = count;
}

void Storm::Wait(int frames) {
  if (frames > 0) player_.Step(frames);
}

// --- the storm ---

namespace {
// Weights of: drag, solve, wrong fill, tap, raw pointer, idle.
constexpr int kMoods[][6] = {
    {34, 10, 0, 26, 16, 14},  // a bit of everything
    {24, 0, 0, 22, 40, 14},   // chaos
    {20, 50, 0, 15, 5, 10},   // solving
    {5, 0, 87, 2, 0, 6},      // losing
    {15, 0, 0, 60, 15, 10},   // buttons
};
constexpr int kSolving = 2;
constexpr int kLosing = 3;
constexpr int kMoodCount = 5;
}  // namespace

bool Storm::HasReached(const std::string& what) const { return reached_.count(what) != 0; }

int Storm::Elapsed() const { return player_.Frame() - startFrame_; }

bool Storm::LossReached() const {
  return HasReached("state Defeat") && HasReached("screen revive") && HasReached("screen lose");
}

// A loss takes several wrong boards in a row on one level, which random moods seldom make
// before a win moves the game on to a fresh level with full lives, and the win screen of a
// composite level takes every step solved without a loss between: until the storm has lost a
// board, seen the revive offer and the lose screen, it mostly sets out to lose, and then, until
// it has seen the win screen, mostly to solve. It starts out losing.
int Storm::ChooseMood() {
  if (!LossReached() && (gestures_ == 0 || Chance(0.75))) return kLosing;
  if (!HasReached("screen win") && Chance(0.75)) return kSolving;
  return Int(0, kMoodCount - 1);
}

// The storm changes its mood every few hundred frames, so that it both solves boards (and
// reaches the win screen and the next step), loses them (the revive offer, the lose screen),
// and presses around the screens in every state.
void Storm::Run(int frames) {
  endFrame_ = player_.Frame() + frames;
  while (player_.Frame() < endFrame_) {
    mood_ = ChooseMood();
    const int* mood = kMoods[mood_];
    std::discrete_distribution<int> gesture(mood, mood + 6);
    const int moodEnd = std::min(endFrame_, player_.Frame() + Int(200, 900));
    // Setting out to lose goes on until the loss, and to solve until the win screen, for as long
    // as three moods at most.
    const int goalEnd = std::min(endFrame_, player_.Frame() + 2700);
    const auto pursuing = [&] {
      return (mood_ == kLosing && !LossReached()) || (mood_ == kSolving && !HasReached("screen win"));
    };
    while (player_.Frame() < moodEnd || (pursuing() && player_.Frame() < goalEnd)) {
      ++gestures_;
      switch (gesture(random_)) {
        case 0: DragPiece(); break;
        case 1: SolveOne(); break;
        case 2: FillWrong(); break;
        case 3: TapButton(); break;
        case 4: RawPointer(); break;
        default: Idle(); break;
      }
    }
  }
  if (held_) Release(last_);
  Touches(0);
  Wait(1);
}

void Storm::DragPiece() {
  const std::vector<Emoji*> pieces = player_.Pieces();
  if (pieces.empty()) return Idle();
  Emoji* piece = pieces[static_cast<size_t>(Int(0, static_cast<int>(pieces.size()) - 1))];
  const ScreenPoint from = Jitter(player_.OnScreen(piece), 12);
  ScreenPoint to;
  const int where = Int(0, 99);
  const std::vector<EmojiSlot*> slots = player_.Slots();
  if (where < 45 && !slots.empty()) {
    std::vector<EmojiSlot*> right;
    for (EmojiSlot* slot : slots)
      if (Accepts(slot, piece)) right.push_back(slot);
    const auto& pool = !right.empty() && Chance(0.5) ? right : slots;
    to = Jitter(player_.OnScreen(pool[static_cast<size_t>(Int(0, static_cast<int>(pool.size()) - 1))]), 14);
  } else if (where < 65) {
    to = Jitter(player_.ToScreen(piece->StartPosition()), 20);
  } else if (where < 80) {
    to = Jitter(player_.OnScreen(pieces[static_cast<size_t>(Int(0, static_cast<int>(pieces.size()) - 1))]), 10);
  } else {
    to = AnyPoint();
  }
  Press(from);
  Wait(Int(1, 3));
  const int steps = Int(1, 12);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(Jitter({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 3));
    Wait(Int(1, 3));
  }
  Wait(Int(0, 30));
  const int end = Int(0, 99);
  if (end < 80) {
    Release(to);
  } else if (end < 92) {
    // A second finger ends the drag as a release would; the first one lifts later.
    Touches(2);
    Wait(Int(1, 5));
    Touches(Int(0, 1));
    Wait(Int(0, 6));
    Release(to);
  }  // else the release is lost: the next press comes while the pointer is still down
  Wait(Int(1, 10));
}

// One right piece into its slot, as the autoplayer would place it, so that boards get solved.
void Storm::SolveOne() {
  // With the board out of reach, as a player would, press something to get back to it.
  if (!EmojiDragManager::DragEnabled()) return TapButton();
  std::vector<Placement> plan;
  try {
    plan = player_.SolutionPlan();
  } catch (const Autoplayer::Failure&) {
    return Idle();  // no board to solve right now
  }
  for (const Placement& p : plan) {
    if (p.slot == nullptr || p.piece == nullptr || p.slot->CurrentEmoji() == p.piece.get()) continue;
    return DragInto(p.piece.get(), p.slot.get());
  }
  Idle();
}

// Judgements that cost lives, as fast as a board allows: while several slots are empty, mostly
// a right piece into one of them, so that a judgement sends home only the one wrong piece and
// the next needs a single placement; otherwise a piece into an empty slot that does not expect
// it, a decoy (a piece no slot expects) more often than not. With no wrong piece left in the tray
// for the slot, one placed elsewhere is moved into it.
void Storm::FillWrong() {
  if (!EmojiDragManager::DragEnabled()) return TapButton();
  const std::vector<Emoji*> pieces = player_.Pieces();
  const std::vector<EmojiSlot*> slots = player_.Slots();
  std::vector<EmojiSlot*> empty;
  for (EmojiSlot* slot : slots)
    if (slot->IsEmpty()) empty.push_back(slot);
  if (pieces.empty() || empty.empty()) return DragPiece();
  if (empty.size() > 1 && Chance(0.75)) {
    std::vector<Placement> plan;
    try {
      plan = player_.SolutionPlan();
    } catch (const Autoplayer::Failure&) {
    }
    std::vector<const Placement*> open;
    for (const Placement& p : plan)
      if (p.slot != nullptr && p.piece != nullptr && p.slot->IsEmpty() && !p.piece->IsPlaced() &&
          !p.piece->IsReturning())
        open.push_back(&p);
    if (!open.empty()) {
      const Placement& p = *open[static_cast<size_t>(Int(0, static_cast<int>(open.size()) - 1))];
      return DragInto(p.piece.get(), p.slot.get());
    }
  }
  EmojiSlot* slot = empty[static_cast<size_t>(Int(0, static_cast<int>(empty.size()) - 1))];
  std::vector<Emoji*> wrong, decoys;
  for (Emoji* piece : pieces) {
    if (piece->IsPlaced() || piece->IsReturning() || Accepts(slot, piece)) continue;
    wrong.push_back(piece);
    if (std::none_of(slots.begin(), slots.end(), [&](const EmojiSlot* s) { return Accepts(s, piece); }))
      decoys.push_back(piece);
  }
  if (wrong.empty()) {
    // Every piece left fits: one placed elsewhere comes into this slot instead.
    std::vector<Emoji*> placed;
    for (Emoji* piece : pieces)
      if (piece->IsPlaced() && piece->CurrentSlot() != nullptr && !Accepts(slot, piece)) placed.push_back(piece);
    if (placed.empty()) return DragPiece();
    return DragInto(placed[static_cast<size_t>(Int(0, static_cast<int>(placed.size()) - 1))], slot);
  }
  const auto& pool = !decoys.empty() && Chance(0.6) ? decoys : wrong;
  DragInto(pool[static_cast<size_t>(Int(0, static_cast<int>(pool.size()) - 1))], slot);
}

// Press on the piece, move to the slot's anchor, hold until the piece is over it, release.
void Storm::DragInto(Emoji* target, EmojiSlot* slot) {
  const engine::Vector3 anchor = slot->GetAnchor()->position();
  const ScreenPoint from = player_.OnScreen(target);
  const ScreenPoint to = player_.ToScreen(anchor);
  const engine::Ref<Emoji> piece(target);
  // Other fingers left on the screen would end the drag at once: a player meaning to place a
  // piece lifts them first.
  if (touches_ > 1) {
    Touches(0);
    Wait(1);
  }
  Press(from);
  Wait(1);
  for (int i = 1; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Wait(1);
  }
  for (int i = 0; i < 60 && piece != nullptr && Planar(piece->transform()->position(), anchor) > 0.02f; ++i) Wait(1);
  Release(to);
  Wait(Int(1, 6));
}

void Storm::TapButton() {
  std::vector<engine::Button*> buttons;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
    if (button->gameObject()->activeInHierarchy()) buttons.push_back(button);
  if (buttons.empty()) return Idle();
  // The least pressed first, so every button that shows gets its turn. On the revive offer,
  // "No thanks" mostly until the lose screen has been seen, and more often while losing; while
  // losing or solving with the board out of reach, mostly the way back to it (closing the
  // settings or the hint popup, retrying a lost level or taking the revive, going on from a won
  // one).
  std::vector<std::string> wanted;
  if (player_.ReviveScreenShown() && Chance(!HasReached("screen lose") ? 0.8 : mood_ == kLosing ? 0.5 : 0))
    wanted = {"RefuseButton"};
  else if (mood_ == kLosing && !EmojiDragManager::DragEnabled() && Chance(0.7))
    wanted = {"CloseButton", "RetryButton", "NextButton", "RefuseButton"};
  else if (mood_ == kSolving && !EmojiDragManager::DragEnabled() && Chance(0.7))
    wanted = {"CloseButton", "RetryButton", "NextButton", "ReviveButton"};
  std::vector<double> weights;
  for (const engine::Button* button : buttons) {
    const bool want = std::find(wanted.begin(), wanted.end(), button->gameObject()->name()) != wanted.end();
    weights.push_back(!wanted.empty() ? (want ? 1.0 : 0.0) : 1.0 / (1.0 + taps_[ButtonName(button->gameObject())]));
  }
  if (std::all_of(weights.begin(), weights.end(), [](double w) { return w == 0; }))
    for (size_t i = 0; i < buttons.size(); ++i) weights[i] = 1.0 / (1.0 + taps_[ButtonName(buttons[i]->gameObject())]);
  std::discrete_distribution<size_t> choose(weights.begin(), weights.end());
  engine::Button* button = buttons[choose(random_)];
  const std::string name = ButtonName(button->gameObject());
  ++taps_[name];
  Note("button " + name);
  const ScreenPoint at = Jitter(player_.OnScreen(button->gameObject()), 6);
  const int repeat = Chance(0.12) ? 2 : 1;
  for (int i = 0; i < repeat; ++i) {
    Press(at);
    Wait(Int(1, 8));
    Release(Chance(0.88) ? at : Jitter(at, 90));
    Wait(Int(1, 4));
  }
  Wait(Int(0, 20));
}

void Storm::RawPointer() {
  const int events = Int(1, 6);
  for (int i = 0; i < events; ++i) {
    const ScreenPoint p = AnyPoint();
    switch (Int(0, 9)) {
      case 0:
      case 1:
      case 2: Press(p); break;
      case 3:
      case 4:
      case 5: Move(p); break;
      case 6:
      case 7: Release(p); break;
      default: Touches(Int(0, 4)); break;
    }
    // Now and then several events in one frame.
    Wait(Chance(0.2) ? 0 : Int(1, 4));
  }
  Wait(1);
}

void Storm::Idle() {
  // Long waits let the revive countdown run out and videos finish.
  Wait(Chance(0.85) ? Int(1, 30) : Int(60, 420));
}

// --- watching ---

void Storm::Found(const std::string& what) {
  if (!reported_.insert(what).second) return;
  findings_.push_back({player_.Frame(), what});
}

void Storm::Note(const std::string& what) { reached_.emplace(what, player_.Frame() - startFrame_); }

void Storm::AfterFrame() {
  const auto& transitions = player_.Transitions();
  for (; statesSeen_ < transitions.size(); ++statesSeen_) {
    const Transition& t = transitions[statesSeen_];
    Note("state " + StateName(t.to));
    if (!AllowedByShippedTable(t.from, t.to))
      Found(fmt::format("the state changed from {} to {}, which the transition table does not allow",
                        StateName(t.from), StateName(t.to)));
  }
  WatchScreens();
  CheckBookkeeping();
}

void Storm::WatchScreens() {
  if (player_.WinScreenShown()) Note("screen win");
  if (player_.LoseScreenShown()) Note("screen lose");
  if (player_.ReviveScreenShown()) Note("screen revive");
  if (player_.SettingsShown()) Note("screen settings");
  if (player_.HintPopupShown()) Note("screen hint popup");
  if (player_.TutorialShown()) Note("screen tutorial");
  if (player_.VideoShown()) Note("screen video");
}

// What must hold in every frame: slots and pieces agree on who is where, and pieces stay in
// the world.
void Storm::CheckBookkeeping() {
  for (EmojiSlot* slot : player_.Slots()) {
    Emoji* occupant = slot->CurrentEmoji();
    if (occupant && occupant->CurrentSlot() != slot)
      Found(fmt::format("{} holds {}, which does not know it is there", player_.Describe(slot),
                        player_.Describe(occupant)));
  }
  for (Emoji* piece : player_.Pieces()) {
    const engine::Vector3 p = piece->transform()->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 50 || std::fabs(p.y) > 50)
      Found(fmt::format("{} left the world: at ({}, {})", player_.Describe(piece), p.x, p.y));
    if (EmojiSlot* slot = piece->CurrentSlot(); slot && slot->CurrentEmoji() != piece)
      Found(fmt::format("{} thinks it is in {}, which holds {}", player_.Describe(piece), player_.Describe(slot),
                        slot->CurrentEmoji() ? player_.Describe(slot->CurrentEmoji()) : "nothing"));
  }
}

void Storm::Settle() {
  if (held_) Release(last_);
  Touches(0);
  Wait(1);
  player_.StepUntil(
      [this] {
        if (GameFlow::IsLoading() || GameManager::CurrentState() == GameState::Loading || player_.VideoShown())
          return false;
        // A drag frozen while dragging is off stays as it is until dragging is on again.
        if (EmojiDragManager::HasSelected() && EmojiDragManager::DragEnabled()) return false;
        const Diagram* board = player_.Board();
        if (board && board->IsChecking()) return false;
        // A solved board's sequence runs on until the win (or the next step) comes.
        if (board && board->IsSolved() && GameManager::CurrentState() == GameState::Playing) return false;
        const auto pieces = player_.Pieces();
        return std::none_of(pieces.begin(), pieces.end(), [](const Emoji* p) { return p->IsReturning(); });
      },
      600);
  // The music's fades (half a second at most) have run out.
  Wait(40);
}

void Storm::CheckAtRest() {
  const GameState state = GameManager::CurrentState();
  const std::string name = StateName(state);
  if (GameFlow::IsLoading() || state == GameState::Loading) Found("a level load never finished");
  if (state == GameState::None || state == GameState::Menu) Found("the game is in the state " + name);
  if (EmojiDragManager::HasSelected() && EmojiDragManager::DragEnabled())
    Found("a drag never ended though the pointer is up and dragging is on");

  // The screens that show must be those of the state.
  const bool win = player_.WinScreenShown(), lose = player_.LoseScreenShown(), revive = player_.ReviveScreenShown(),
             settings = player_.SettingsShown(), popup = player_.HintPopupShown();
  const auto expect = [&](bool holds, const std::string& what) {
    if (!holds) Found(fmt::format("in {}: {}", name, what));
  };
  expect(!win || state == GameState::Victory, "the win screen shows");
  expect(!lose || state == GameState::Defeat, "the lose screen shows");
  expect(!settings || state == GameState::Paused, "the settings screen shows");
  expect(state != GameState::Paused || settings, "the settings screen is not shown");
  expect(state != GameState::Victory || win, "the win screen is not shown");
  expect(state != GameState::Defeat || lose || revive, "neither the revive offer nor the lose screen shows");
  if (state == GameState::Playing) {
    expect(!revive, "the revive offer shows");
    expect(EmojiDragManager::DragEnabled() || popup, "dragging is off with no popup open");
    expect(GameSystems::PlayerHealthSystem::CurrentHealth() > 0 && !GameSystems::PlayerHealthSystem::IsDead(),
           fmt::format("no life is left ({} of {})", GameSystems::PlayerHealthSystem::CurrentHealth(),
                       GameSystems::PlayerHealthSystem::MaxHealth()));
  }

  if (state == GameState::Playing && !Solvane::Sounds::Sound::IsMuted(Solvane::Sounds::SoundType::Music)) {
    const auto music = Solvane::Sounds::Sound::MusicSource();
    expect(music != nullptr && music->clip() && Solvane::Sounds::Sound::FadeMultiplier(music) > 0.99f,
           "the music is not playing at full volume");
  }

  // One of everything a level load makes.
  const size_t boards = engine::FindObjectsOfType<Diagram>(true).size();
  if (boards != 1) Found(fmt::format("in {}: {} boards in the scene", name, boards));
  const size_t flows = engine::FindObjectsOfType<GameFlow>(true).size();
  if (flows != 1) Found(fmt::format("in {}: {} level flows in the scene", name, flows));
  const Diagram* board = player_.Board();
  if (!board) return;
  if (EmojiFactory::GetAll().size() != board->AvailableEmojis().size())
    Found(fmt::format("in {}: the tray registry holds {} pieces for a tray of {}", name, EmojiFactory::GetAll().size(),
                      board->AvailableEmojis().size()));

  // The hearts show the lives.
  if (const UIHealth* hearts = engine::FindObjectOfType<UIHealth>()) {
    int full = 0;
    for (const auto& heart : hearts->Hearts())
      if (heart != nullptr && heart->_activeState->activeSelf()) ++full;
    const int lives = std::min(GameSystems::PlayerHealthSystem::CurrentHealth(), static_cast<int>(hearts->Hearts().size()));
    if (full != lives) Found(fmt::format("in {}: {} full hearts show {} lives", name, full, lives));
  }

  // Every piece in a slot, in the tray or on its way back to one of them.
  const engine::Transform* tray = EmojiFactory::Parent();
  for (Emoji* piece : player_.Pieces()) {
    const engine::Transform* t = piece->transform();
    if (piece->IsReturning()) continue;
    if (EmojiDragManager::Selected() == piece && !EmojiDragManager::DragEnabled()) continue;  // held, frozen
    if (EmojiSlot* slot = piece->CurrentSlot()) {
      if (slot->CurrentEmoji() == piece && t->parent() == slot->GetAnchor() &&
          Planar(t->position(), slot->GetAnchor()->position()) < 0.01f)
        continue;
    } else if (t->parent() == tray && Planar(t->position(), piece->StartPosition()) < 0.01f) {
      continue;
    }
    const engine::Vector3 p = t->position();
    Found(fmt::format("{} is neither in a slot, in the tray nor returning: at ({:.2f}, {:.2f}) under '{}', {}",
                      player_.Describe(piece), p.x, p.y, t->parent() ? t->parent()->gameObject()->name() : "(root)",
                      piece->CurrentSlot() ? "in " + player_.Describe(piece->CurrentSlot()) : "in no slot"));
  }
}

std::string Storm::Describe() const {
  std::string text;
  for (const StormFinding& f : findings_) text += fmt::format("  frame {}: {}\n", f.frame, f.what);
  return text;
}

bool Storm::AllowedByShippedTable(GameState from, GameState to) {
  if (from == to) return false;
  if (from == GameState::Loading || to == GameState::Loading || from == GameState::None || to == GameState::None)
    return true;
  static const nlohmann::json table = ReadShippedJson("config/GameStateConfig.asset.json")["fields"]["ValidTransitions"];
  if (table.empty()) return true;
  return std::any_of(table.begin(), table.end(), [&](const nlohmann::json& entry) {
    return entry.value("From", "") == StateName(from) && entry.value("To", "") == StateName(to);
  });
}

}  // namespace testsupport
