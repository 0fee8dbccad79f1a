/*
 * Runs the real game inside the test process and plays it through simulated touches. The
 * constructor brings the engine up, Boot() loads the first scene, and from then on time passes as
 * Step() runs frames. Pointer calls write an event for the coming frame into the recording and run
 * that frame, where the input hook plays it. Plans pair slots with pieces by bipartite matching,
 * Place() turns a plan into drags, and the playing methods wait on game state between moves.
 * Listeners on the board and the state machine collect judgements and states, which decide whether
 * a board was won. Whatever goes wrong ends in Fail(), which throws.
 */
#include "support/Autoplayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLayer.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/Bootstrapper.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/board/Diagram.h"
#include "game/board/DiagramSystem.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiFactory.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"
#include "game/flow/GameFlow.h"
#include "game/flow/HintManager.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/UIAdOverlay.h"
#include "game/ui/UIHintPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRevive.h"
#include "game/ui/UISettings.h"
#include "sdk/analytics/EventLog.h"
#include "support/Statics.h"

namespace testsupport {

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;

namespace {

// A piece is over its target once this close (world units): well inside the slot's collider.
constexpr float kArrived = 0.02f;
// Frames a finger holds still over the target at most, waiting for the piece to catch up.
constexpr int kHoldFrames = 90;
// Frames to wait for a board to become playable, or for a judgement to end in Victory.
constexpr int kWaitFrames = 600;

// Depth is left out, so a piece drawn in front of or behind its target still counts as arrived:
// offsets of 0.006 and 0.008 give 0.01, which is under kArrived whatever the two z values are.
float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Compares the data asset, not the piece, so two pieces sharing one EmojiSO are interchangeable. A
// slot that expects nothing accepts nothing, and Matching() then fails on it.
bool Accepts(const EmojiSlot* slot, const Emoji* piece) {
  const auto& expected = slot->ExpectedEmojis();
  return std::any_of(expected.begin(), expected.end(),
                     [&](const engine::Ref<EmojiSO>& e) { return e.get() == piece->Data(); });
}

}  // namespace

Autoplayer::Autoplayer(Options options) : options_(std::move(options)) {
  // One test process starts many games in a row, so static state is reset before anything below
  // can read it; Shutdown() resets it again at the end.
  ResetStatics();
  // The folder has to exist before the preferences and the event log are opened in it further
  // down.
  std::filesystem::create_directories(options_.dataDir);
  // The host's start-up, in its order.
  engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  if (!engine::DataLayer::LoadAllOrReport()) throw Failure("the shipped data does not load (see the log)");
  Solvane::Bootstrapper::Register();
  engine::PlatformConfig config;
  config.width = options_.width;
  config.height = options_.height;
  config.preferenceFolder = options_.dataDir;
  if (!platform_.Init(config)) throw Failure("the headless platform does not start");
  engine::Engine::SetPlatform(&platform_);
  engine::PlayerPrefs::Open(options_.dataDir / "prefs.json");
  Sdk::EventLog::Open(options_.dataDir / "sdk_events.jsonl");
  // The single way pointer input enters the game. The methods below just add lines to recording_,
  // so its text replays the same session elsewhere.
  inputHook_ = engine::Engine::AddPhaseHook(engine::FramePhase::Input, [this] {
    recording_.Play(platform_.Frame());
  });
  if (options_.render) {
    renderHook_ = engine::Engine::AddPhaseHook(engine::FramePhase::Render,
                                               [this] { engine::WorldRenderer::Draw(platform_.Renderer()); });
  }
  Diagram::OnIncorrect.Add(this, &Autoplayer::OnIncorrect);
  GameManager::OnAwakeState.Add(this, &Autoplayer::OnStateAwake);
}

Autoplayer::~Autoplayer() { Shutdown(); }

// The listeners go first, so nothing the engine raises on its way down reaches this object. The
// engine then stops while preferences, event log and platform are still open, and the hooks, whose
// lambdas hold `this`, are removed before the object is gone.
void Autoplayer::Shutdown() {
  Diagram::OnIncorrect.Remove(this, &Autoplayer::OnIncorrect);
  GameManager::OnAwakeState.Remove(this, &Autoplayer::OnStateAwake);
  engine::Engine::Shutdown();
  engine::Engine::RemovePhaseHook(inputHook_);
  // Zero means no hook was added, which is the case without Options::render.
  if (renderHook_) engine::Engine::RemovePhaseHook(renderHook_);
  engine::PlayerPrefs::Close();
  Sdk::EventLog::Close();
  engine::Sprite::ClearCache();
  platform_.Shutdown();
  ResetStatics();
}

// Static, yet it writes to the preferences the constructor opened, so an Autoplayer must already
// exist. Save() puts the values on disk at once; the storm test reads prefs.json straight after
// this call.
void Autoplayer::StoreProgress(int levelIndex, int subLevelIndex) {
  engine::PlayerPrefs::SetInt("LEVEL_INDEX", levelIndex);
  engine::PlayerPrefs::SetInt("SUB_LEVEL_INDEX", subLevelIndex);
  engine::PlayerPrefs::Save();
}

void Autoplayer::Boot() {
  engine::Engine::Boot();
  WaitUntilBoardReady();
}

void Autoplayer::OnIncorrect() { ++incorrect_; }
// Keeps the history PlayBoardToWin() searches: a state can be left again within the frame it was
// entered, so looking at the current state between frames would miss it.
void Autoplayer::OnStateAwake(GameState state) {
  states_.push_back(state);
  transitions_.push_back({GameManager::PreviousState(), state});
}

// --- frames ---

void Autoplayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Raised before the engine runs, so code called during the frame, such as a log sink asking
    // Frame(), gets the number of the frame in progress. Watchers run once that frame is complete.
    ++frame_;
    engine::Engine::Step(platform_.FixedDeltaTime());
    for (size_t w = 0; w < watchers_.size(); ++w) watchers_[w].second();
  }
}

// Ids count up from 1 and are not reused, so a stale id passed to StopWatching() removes nothing.
int Autoplayer::OnEveryFrame(std::function<void()> watch) {
  watchers_.emplace_back(++nextWatcher_, std::move(watch));
  return nextWatcher_;
}

void Autoplayer::StopWatching(int id) {
  watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(), [id](const auto& w) { return w.first == id; }),
                  watchers_.end());
}

// The condition is asked before each frame, so one that already holds costs no frame, and once
// more after the last, so a change made by frame maxFrames still counts. With maxFrames 0 it is
// asked once and nothing runs.
bool Autoplayer::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

// --- where things are ---

Diagram* Autoplayer::Board() const { return DiagramSystem::CurrentDiagram(); }

// Raw pointers, good until the next frame runs: a reload can destroy the pieces. Code that steps
// in between holds a Ref instead.
std::vector<Emoji*> Autoplayer::Pieces() const {
  std::vector<Emoji*> pieces;
  for (const auto& piece : EmojiFactory::GetAll())
    if (piece != nullptr) pieces.push_back(piece.get());
  return pieces;
}

// Without a board the list is empty, and a plan made from it is empty too.
std::vector<EmojiSlot*> Autoplayer::Slots() const {
  std::vector<EmojiSlot*> slots;
  if (Diagram* board = Board())
    for (const auto& slot : board->Slots())
      if (slot != nullptr) slots.push_back(slot.get());
  return slots;
}

// The remembered name wins, because the level manager may already have moved on to the next board
// when a failure is reported. It is empty until the first WaitUntilBoardReady() succeeds, and the
// name is then looked up live.
std::string Autoplayer::BoardFile() const { return boardFile_.empty() ? LoadedBoardFile() : boardFile_; }

std::string Autoplayer::LoadedBoardFile() {
  auto level = LevelManager::CurrentLevelData();
  if (level == nullptr) return "(no level loaded)";
  std::string where = fmt::format("level {}", LevelManager::LevelVisual());
  auto data = level;
  if (auto composite = level.As<Solvane::GameLoop::CompositeLevelDataSO>()) {
    where += fmt::format(" step {} of {}", LevelManager::SubLevelVisual(), composite->subLevels.size());
    data = LevelManager::CurrentSubLevelData();
  }
  // For a composite level `data` is the current step by now, so the path is that step's own
  // template, as in "file (level 5 step 2 of 3)".
  const std::string file =
      data != nullptr && data->levelPrefab != nullptr ? engine::TemplateLibrary::PathOf(data->levelPrefab.get()) : "";
  return fmt::format("{} ({})", file.empty() ? "(no board template)" : file, where);
}

std::string Autoplayer::Describe(const Emoji* piece) const {
  return piece && piece->Data() ? fmt::format("piece '{}'", piece->Data()->Name()) : "a piece without data";
}

std::string Autoplayer::Describe(const EmojiSlot* slot) const {
  return slot ? fmt::format("slot '{}'", slot->gameObject()->name()) : "no slot";
}

ScreenPoint Autoplayer::ToScreen(const engine::Vector3& world) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) Fail("the scene has no main camera");
  const engine::Vector3 s = camera->WorldToScreenPoint(world);
  // The camera's y grows upwards and touches count from the top, so y is flipped: on a screen 960
  // high, 200 becomes 760.
  return {s.x, static_cast<float>(platform_.ScreenHeight()) - s.y};
}

ScreenPoint Autoplayer::OnScreen(const Emoji* piece) const { return ToScreen(piece->transform()->position()); }

ScreenPoint Autoplayer::OnScreen(const EmojiSlot* slot) const { return ToScreen(slot->GetAnchor()->position()); }

ScreenPoint Autoplayer::OnScreen(const engine::GameObject* uiElement) const {
  auto* rect = dynamic_cast<engine::RectTransform*>(uiElement->transform());
  if (!rect) Fail(fmt::format("'{}' is not a UI element", uiElement->name()));
  // Overlay canvases: world units are bottom-up screen pixels.
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
  // 260) give (200, 230), which is y 730 from the top of a 960 pixel screen.
  const float x = (corners[0].x + corners[2].x) / 2;
  const float y = (corners[0].y + corners[2].y) / 2;
  return {x, static_cast<float>(platform_.ScreenHeight()) - y};
}

// --- pointer ---

void Autoplayer::Press(ScreenPoint at) {
  // Written for the frame Step() is about to run: with frame_ at 41 the press is filed under 42,
  // and Step() raises frame_ to 42 before the input hook looks for it. Recorded under frame_
  // itself, it would belong to a frame that has already passed.
  recording_.Press(frame_ + 1, at.x, at.y);
  Step();
}

void Autoplayer::Move(ScreenPoint to) {
  recording_.Move(frame_ + 1, to.x, to.y);
  Step();
}

void Autoplayer::Release(ScreenPoint at) {
  recording_.Release(frame_ + 1, at.x, at.y);
  Step();
}

void Autoplayer::Touches(int count) {
  recording_.Touches(frame_ + 1, count);
  Step();
}

// Press and release fall in two consecutive frames, so the game sees the pointer down for one full
// frame.
void Autoplayer::Tap(ScreenPoint at) {
  Press(at);
  Release(at);
}

// A hidden button is refused here, but the tap itself goes to a screen position: if something else
// covers the button, that receives the tap, as it would for a player.
void Autoplayer::TapButton(const engine::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy())
    Fail(fmt::format("the button {} is not on the screen", button ? button->gameObject()->name() : "(none)"));
  Tap(OnScreen(button->gameObject()));
}

// Inactive buttons are found as well, so a popup's button can be looked up before the popup opens.
// With several of one name the first found is returned.
engine::Button* Autoplayer::FindButton(const engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
    if (button->gameObject()->name() == name) return button;
  return nullptr;
}

// --- moves ---

void Autoplayer::DragPieceTo(Emoji* piece, const engine::Vector3& world) {
  // Frames run throughout the drag and the board may be reloaded meanwhile. The Ref then reads as
  // null, which the raw pointer cannot show.
  const engine::Ref<Emoji> held(piece);
  const ScreenPoint from = OnScreen(piece);
  const ScreenPoint to = ToScreen(world);
  Press(from);
  // Another piece may lie on top at that point, or dragging may be off. Stopping here names the
  // cause, where going on would end in a puzzling failure at the drop.
  if (EmojiDragManager::Selected() != piece) {
    Emoji* picked = EmojiDragManager::Selected();
    Fail(fmt::format("a press on {} at ({:.0f}, {:.0f}) picked up {}", Describe(piece), from.x, from.y,
                     picked ? Describe(picked) : "nothing"));
  }
  // At least one move, so a dragSteps of 0 does not divide by zero. With 8 steps t runs 1/8, 2/8
  // up to 1, so the last move lies on the target itself.
  const int steps = std::max(1, options_.dragSteps);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  // Like a finger, hold still until the piece has caught up.
  const engine::Vector3 target{world.x, world.y, piece->transform()->position().z};
  // Running out of kHoldFrames is no failure here: the finger lets go anyway, and
  // DragPieceToSlot() judges by where the piece landed.
  StepUntil([&] { return held == nullptr || PlanarDistance(held->transform()->position(), target) < kArrived; },
            kHoldFrames);
  if (held == nullptr) Fail("the dragged piece went away with its board");
  Release(to);
}

void Autoplayer::DragPieceToSlot(Emoji* piece, EmojiSlot* slot) {
  const engine::Vector3 anchor = slot->GetAnchor()->position();
  DragPieceTo(piece, anchor);
  // Asked right after the release frame, so the game has to settle the drop within that frame.
  if (piece->CurrentSlot() != slot) {
    const EmojiSlot* landed = piece->CurrentSlot();
    Fail(fmt::format("{} dropped on {} at ({:.2f}, {:.2f}) landed {}", Describe(piece), Describe(slot), anchor.x,
                     anchor.y, landed ? "in " + Describe(landed) : "in no slot"));
  }
}

// Finds one accepted piece for each slot by augmenting paths. Taking the first fitting piece slot
// by slot could use up a piece that a later slot needs and report a solvable board as unsolvable.
// With keepPlaced a right piece already in its slot is preferred, though it still moves if the
// board cannot be filled otherwise.
std::vector<Placement> Autoplayer::Matching(bool keepPlaced) const {
  const std::vector<EmojiSlot*> slots = Slots();
  const std::vector<Emoji*> pieces = Pieces();
  // Slots in board order; each tries its current right occupant first, then the tray in order.
  std::vector<std::vector<size_t>> options(slots.size());
  for (size_t s = 0; s < slots.size(); ++s) {
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (!Accepts(slots[s], pieces[p])) continue;
      if (keepPlaced && slots[s]->CurrentEmoji() == pieces[p])
        options[s].insert(options[s].begin(), p);
      else
        options[s].push_back(p);
    }
  }
  // owner[p] is the index of the slot piece p is given to, or -1 while it is free.
  std::vector<int> owner(pieces.size(), -1);
  std::function<bool(size_t, std::vector<bool>&)> assign = [&](size_t s, std::vector<bool>& seen) {
    for (size_t p : options[s]) {
      if (seen[p]) continue;
      seen[p] = true;
      // A taken piece is won if its present slot can switch to another. Say slot 0 accepts pieces
      // 0 and 1, and slot 1 accepts just 0. Slot 0 takes 0; slot 1 then asks for 0, slot 0 skips
      // it as seen and moves to 1, and slot 1 gets 0.
      if (owner[p] < 0 || assign(static_cast<size_t>(owner[p]), seen)) {
        owner[p] = static_cast<int>(s);
        return true;
      }
    }
    return false;
  };
  for (size_t s = 0; s < slots.size(); ++s) {
    // Fresh for each slot's search. Within one search a piece is tried once, which keeps the
    // recursion from going round in circles.
    std::vector<bool> seen(pieces.size(), false);
    if (!assign(s, seen)) Fail(fmt::format("no piece in the tray can fill {}", Describe(slots[s])));
  }
  std::vector<Placement> plan(slots.size());
  // Each slot owns a piece by now, or Fail() would have thrown, so the plan has no gaps and
  // follows the order of the slots. Pieces left at -1 are the spares.
  for (size_t p = 0; p < pieces.size(); ++p)
    if (owner[p] >= 0) plan[static_cast<size_t>(owner[p])] = {slots[static_cast<size_t>(owner[p])], pieces[p]};
  return plan;
}

std::vector<Placement> Autoplayer::SolutionPlan() const { return Matching(true); }

std::vector<Placement> Autoplayer::OneWrongPlan() const {
  // Pieces already in place get no preference here; Place() clears the slots that hold something
  // else.
  std::vector<Placement> plan = Matching(false);
  std::vector<Emoji*> spare = Pieces();
  for (const Placement& p : plan) spare.erase(std::remove(spare.begin(), spare.end(), p.piece.get()), spare.end());
  for (Placement& first : plan) {
    for (Emoji* piece : spare) {
      if (Accepts(first.slot.get(), piece)) continue;
      first.piece = piece;
      return plan;
    }
  }
  // Reached when there are no spares or each slot accepts all of them. Slot i is sure to be wrong
  // after the swap; slot j may or may not accept what it gets.
  for (size_t i = 0; i < plan.size(); ++i) {
    for (size_t j = 0; j < plan.size(); ++j) {
      if (i == j || Accepts(plan[i].slot.get(), plan[j].piece.get())) continue;
      std::swap(plan[i].piece, plan[j].piece);
      return plan;
    }
  }
  Fail("every slot takes every piece: no wrong placement is possible");
  // Fail() throws but is not declared so, hence a return on this path.
  return plan;
}

void Autoplayer::Place(const std::vector<Placement>& plan) {
  // Every piece that is in the way goes home before anything is placed: were it moved only when
  // its slot's turn came, an earlier placement could fill the board with it still there, and the
  // judgement that starts then would cost a life and send home pieces the plan is about to move.
  for (const Placement& p : plan) {
    if (p.slot == nullptr || p.piece == nullptr) Fail("the plan's board is gone");
    // A Ref, since the drag and the flight home both run frames in which the piece can disappear.
    const engine::Ref<Emoji> other = p.slot->CurrentEmoji();
    if (other == nullptr || other == p.piece) continue;
    // Dropped on its own tray place it flies home.
    DragPieceTo(other.get(), other->StartPosition());
    StepUntil([&] { return other == nullptr || !other->IsReturning(); }, kWaitFrames);
  }
  // The handles are checked again because the first loop ran frames, and so does each drag in this
  // one.
  for (const Placement& p : plan) {
    if (p.slot == nullptr || p.piece == nullptr) Fail("the plan's board is gone");
    if (p.slot->CurrentEmoji() != p.piece.get()) DragPieceToSlot(p.piece.get(), p.slot.get());
  }
}

void Autoplayer::WaitUntilBoardReady() {
  const bool ready = StepUntil(
      [this] {
        Diagram* board = Board();
        if (GameManager::CurrentState() != GameState::Playing || !EmojiDragManager::DragEnabled() || !board ||
            board->IsChecking())
          return false;
        // The board scales in, and until that ends the anchors are still moving, so a drag would
        // aim at the wrong spot. The limit sits just under 1 to allow for rounding.
        const engine::Transform* root = board->transform()->Find("Root");
        if (root && root->localScale().x < 0.999f) return false;
        const auto pieces = Pieces();
        // all_of is true for an empty list, so without this a board whose pieces have not been
        // created yet would pass as ready.
        if (pieces.empty()) return false;
        return std::all_of(pieces.begin(), pieces.end(), [](const Emoji* piece) {
          return !piece->IsReturning() && piece->transform()->localScale().x > 0.999f;
        });
      },
      kWaitFrames);
  if (!ready)
    Fail(fmt::format("the board never became playable (state {}, {} pieces)",
                     static_cast<int>(GameManager::CurrentState()), Pieces().size()));
  // Read now, while the level manager still describes the board on the screen.
  boardFile_ = LoadedBoardFile();
}

void Autoplayer::PlayBoardToWin() {
  WaitUntilBoardReady();
  // Both marks are taken before placing, because the judgement can begin with the last piece
  // dropped. statesBefore is an index into states_, so ForgetStates() must not be called until
  // this method is done.
  const int wrongBefore = incorrect_;
  const size_t statesBefore = states_.size();
  Place(SolutionPlan());
  StepUntil([&] { return GameManager::CurrentState() != GameState::Playing || incorrect_ != wrongBefore; },
            kWaitFrames);
  if (incorrect_ != wrongBefore) Fail("every slot holds an expected emoji, yet the board judged a piece wrong");
  // Searches the states entered since the start instead of asking for the current one: a won step
  // may already have gone on to Loading, and a Victory from an earlier board must not count. If
  // the wait above timed out, this fails as well.
  if (std::find(states_.begin() + static_cast<std::ptrdiff_t>(statesBefore), states_.end(), GameState::Victory) ==
      states_.end())
    Fail("every slot holds an expected emoji, yet the game never reached Victory");
}

void Autoplayer::PlayLevelToWin() {
  const int level = LevelManager::LevelIndex();
  for (int board = 0;; ++board) {
    PlayBoardToWin();
    if (UIManager::Instance() && UIManager::Instance()->_winScreen->activeSelf()) return;
    // Bounds the loop at ten boards: `board` counts from 0, so after the tenth it is 9 and the
    // level is given up. A changed level index means the game went on without showing a win
    // screen.
    if (board > 8 || LevelManager::LevelIndex() != level) Fail("the level ended without its win screen");
    WaitUntilBoardReady();
  }
}

namespace {

// Asks the whole hierarchy, so a screen that is switched on under a hidden parent does not count
// as shown.
bool Shown(const engine::Ref<engine::GameObject>& screen) { return screen != nullptr && screen->activeInHierarchy(); }

// A child object of the first component of type T in the scene, inactive ones included.
template <class T>
bool ChildShown(const std::string& child) {
  // The component may sit on an object that stays active while just its child is switched on and
  // off, so the child is what gets asked. A missing component or child reads as not shown.
  const T* owner = engine::FindObjectOfType<T>(true);
  const engine::Transform* found = owner ? owner->transform()->Find(child) : nullptr;
  return found && found->gameObject()->activeInHierarchy();
}

}  // namespace

bool Autoplayer::WinScreenShown() const { return UIManager::Instance() && Shown(UIManager::Instance()->_winScreen); }
bool Autoplayer::LoseScreenShown() const {
  return UIManager::Instance() && Shown(UIManager::Instance()->_loseScreen);
}
bool Autoplayer::ReviveScreenShown() const {
  return UIManager::Instance() && Shown(UIManager::Instance()->_reviveScreen);
}
bool Autoplayer::SettingsShown() const {
  const UISettings* settings = engine::FindObjectOfType<UISettings>(true);
  return settings && settings->gameObject()->activeInHierarchy();
}
bool Autoplayer::HintPopupShown() const { return ChildShown<UIHintPopup>("Root"); }
bool Autoplayer::TutorialShown() const { return ChildShown<TutorialManager>("Tutorial"); }
bool Autoplayer::VideoShown() const { return ChildShown<UIAdOverlay>("Root"); }

void Autoplayer::PlayOnToWin() {
  const auto tapNamed = [this](const engine::GameObject* root, const char* name) {
    engine::Button* button = FindButton(root, name);
    if (!button) Fail(fmt::format("no {} to press", name));
    TapButton(button);
    // Past the press animation and whatever the button starts.
    Step(30);
  };
  // Each pass clears one obstacle and then looks again, since closing one screen can reveal
  // another or start a load. The bound of 16 ends a run in which the same screen keeps coming
  // back.
  for (int attempt = 0; attempt < 16; ++attempt) {
    StepUntil([] { return !GameFlow::IsLoading() && GameManager::CurrentState() != GameState::Loading; },
              kWaitFrames);
    // A level already won returns at once, so a caller who wants the next level played has to
    // leave the win screen first, as the storm test does with NextButton.
    if (WinScreenShown()) return;
    // The topmost screen first: a loss that came while the hint popup was open shows its revive
    // offer and lose screen over the popup, which stays open behind them.
    if (VideoShown()) {
      StepUntil([this] { return !VideoShown(); }, kWaitFrames);
    } else if (ReviveScreenShown()) {
      tapNamed(UIManager::Instance()->_reviveScreen.get(), "RefuseButton");
    } else if (LoseScreenShown()) {
      tapNamed(UIManager::Instance()->_loseScreen.get(), "RetryButton");
    } else if (SettingsShown()) {
      tapNamed(engine::FindObjectOfType<UISettings>(true)->gameObject(), "CloseButton");
    } else if (HintPopupShown()) {
      tapNamed(engine::FindObjectOfType<UIHintPopup>(true)->gameObject(), "CloseButton");
    } else if (GameManager::CurrentState() == GameState::Playing && Board() && Board()->IsSolved()) {
      Step(30);  // a solved board on its way to the win or the next step
    } else if (GameManager::CurrentState() == GameState::Playing) {
      // The board may be half filled by now. SolutionPlan() keeps right pieces where it can, and
      // Place() sends home those that are in the way.
      PlayLevelToWin();
      return;
    } else {
      Step(30);
    }
  }
  Fail(fmt::format("could not get back to a board to play (state {})", ToString(GameManager::CurrentState())));
}

// Takes the first label found under the board, inactive ones included, so it can be fetched before
// the hint is shown.
engine::TextLabel* Autoplayer::HintLabel() const {
  Diagram* board = Board();
  return board ? board->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
}

void Autoplayer::BuyHintWithCoins() {
  auto* hints = engine::FindObjectOfType<HintManager>();
  engine::TextLabel* label = HintLabel();
  if (!hints || !label) Fail("the scene has no hint booster or the board no hint");
  engine::Button* hintButton = FindButton(hints->gameObject(), "HintButton");
  if (!hintButton || !hintButton->IsInteractable()) Fail("the hint button cannot be pressed");
  TapButton(hintButton);
  // The button exists while the popup is still closed, so finding it proves nothing; its becoming
  // active within 60 frames is what shows the popup opened.
  engine::Button* coins = FindButton(hints->gameObject(), "CoinsButton");
  if (!coins || !StepUntil([&] { return coins->gameObject()->activeInHierarchy(); }, 60))
    Fail("the hint popup did not open");
  TapButton(coins);
  // The hint appears letter by letter: one of 24 characters is complete once maxVisibleCharacters
  // reaches 24. The label must be enabled too, since the counts alone say nothing about whether it
  // is displayed.
  if (!StepUntil([&] { return label->enabled() && label->maxVisibleCharacters() >= label->characterCount(); },
                 kWaitFrames))
    Fail("the bought hint was not typed out");
}

engine::Image Autoplayer::Screenshot() {
  // Without Options::render no hook draws the world, so there would be no picture of the game to
  // read.
  if (!options_.render) Fail("screenshots need Options::render");
  return platform_.Renderer().ReadPixels();
}

// Adds the board and the frame to each message, so a failure can be traced to one template and one
// moment in the recording.
void Autoplayer::Fail(const std::string& what) const {
  throw Failure(fmt::format("{}: {} (frame {})", BoardFile(), what, frame_));
}

}  // namespace testsupport
