#pragma once
// Plays the shipped game in-process as a player would: the real assets and scenes, the host's
// start-up and frame loop on the headless platform, and pointer input played from the lines of
// an input script a frame at a time, as the host plays --input (Recording() holds the script).
// It reads where every piece and slot is on the screen, drags pieces the way a finger does (press
// on the piece, move in steps, wait until the piece is over the slot, release) and taps UI
// buttons at their screen position.
//
// Anything that does not go as a player would expect throws Autoplayer::Failure, whose message
// names the board file being played.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Image.h"
#include "framework/gameloop/GameState.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiSlot.h"
#include "support/InputRecording.h"

class Diagram;
namespace engine {
class Button;
class GameObject;
class TextLabel;
}  // namespace engine

namespace testsupport {

// Window pixels from the top-left, as a touch or the mouse reports them.
struct ScreenPoint {
  float x = 0;
  float y = 0;
};

// One piece for one slot. Handles, so a plan that outlives its board (a reload) reads as gone.
struct Placement {
  engine::Ref<EmojiSlot> slot;
  engine::Ref<Emoji> piece;
};

// One change the state machine made, as seen in its awake phase.
struct Transition {
  Solvane::GameLoop::GameState from;
  Solvane::GameLoop::GameState to;
};

class Autoplayer {
 public:
  class Failure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  struct Options {
    // Holds prefs.json and the analytics stand-ins' sdk_events.jsonl, as --data-dir does.
    std::filesystem::path dataDir;
    int width = 540;
    int height = 960;
    // Draw every frame with the software renderer (only needed for screenshots).
    bool render = false;
    // Pointer moves between the press on a piece and the arrival over its slot.
    int dragSteps = 8;
  };

  // Starts everything the host starts before its first frame; Boot() runs the game.
  explicit Autoplayer(Options options);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Progress as an earlier run would have stored it; call before Boot().
  static void StoreProgress(int levelIndex, int subLevelIndex);
  // Boots the first scene and steps until the first board is playable.
  void Boot();

  // --- frames ---
  void Step(int frames = 1);
  // Called after every frame run from now on, whoever runs it, until StopWatching(id).
  int OnEveryFrame(std::function<void()> watch);
  void StopWatching(int id);
  // Steps until `done` holds, at most `maxFrames` frames; whether it came true.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  int Frame() const { return frame_; }

  // --- where things are ---
  Diagram* Board() const;
  std::vector<Emoji*> Pieces() const;
  std::vector<EmojiSlot*> Slots() const;
  // The board being played (as of the last WaitUntilBoardReady): its template file, with the
  // level and step, for messages.
  std::string BoardFile() const;
  std::string Describe(const Emoji* piece) const;
  std::string Describe(const EmojiSlot* slot) const;
  int ScreenWidth() const { return options_.width; }
  int ScreenHeight() const { return options_.height; }
  ScreenPoint ToScreen(const engine::Vector3& world) const;
  ScreenPoint OnScreen(const Emoji* piece) const;
  ScreenPoint OnScreen(const EmojiSlot* slot) const;
  // The centre of a UI element (overlay canvases) in window pixels.
  ScreenPoint OnScreen(const engine::GameObject* uiElement) const;

  // --- pointer, each played at the start of the next frame, which is then run ---
  void Press(ScreenPoint at);
  void Move(ScreenPoint to);
  void Release(ScreenPoint at);
  void Touches(int count);
  void Tap(ScreenPoint at);
  void TapButton(const engine::Button* button);
  // The button called `name` under `root` (at any depth, active or not).
  static engine::Button* FindButton(const engine::GameObject* root, const std::string& name);

  // --- moves ---
  // Press on the piece, move in steps to the slot's anchor, hold until the piece is over it,
  // release; throws unless the piece landed in that slot.
  void DragPieceToSlot(Emoji* piece, EmojiSlot* slot);
  // The same drag, released over `world` (for drops outside any slot).
  void DragPieceTo(Emoji* piece, const engine::Vector3& world);
  // A piece for every slot from each slot's expected emojis, keeping right pieces already in
  // place; throws when the tray cannot fill the board.
  std::vector<Placement> SolutionPlan() const;
  // Every slot filled, one of them with a piece it does not expect (a spare piece when the tray
  // has one, else two swapped pieces, so that more than one may be wrong).
  std::vector<Placement> OneWrongPlan() const;
  // Sends home every piece that sits in a slot planned for another, then drags each planned piece
  // to its slot, in order; pieces already where the plan puts them stay.
  void Place(const std::vector<Placement>& plan);

  // Waits until the board can be played: Playing, dragging on, the board scaled in, the tray
  // popped in, nothing flying home and no check pending.
  void WaitUntilBoardReady();
  // Places the solution and waits for the judgement; throws unless the board is judged solved
  // and the game reaches Victory.
  void PlayBoardToWin();
  // Plays every remaining board of the current level until its win screen shows.
  void PlayLevelToWin();
  // From wherever the game stands (a popup or the settings open, a video playing, a lost board)
  // does what a player would to get back to the board,
  // then plays every remaining board of the level; returns once its win screen shows.
  void PlayOnToWin();
  // The current board's hint label.
  engine::TextLabel* HintLabel() const;
  // Buys the hint as a player would: the hint button, then the popup's coins button; returns
  // once the hint is typed out.
  void BuyHintWithCoins();

  // --- screens ---
  bool WinScreenShown() const;
  bool LoseScreenShown() const;
  bool ReviveScreenShown() const;
  bool SettingsShown() const;
  bool HintPopupShown() const;
  bool TutorialShown() const;
  // The ads stand-in's cover while a rewarded video plays.
  bool VideoShown() const;

  // --- what happened ---
  int IncorrectJudgements() const { return incorrect_; }
  // Every state the machine entered, seen in its awake phase: a change nested in the enter phase
  // (a won step going on to Loading) hides the state from the enter event.
  const std::vector<Solvane::GameLoop::GameState>& EnteredStates() const { return states_; }
  const std::vector<Transition>& Transitions() const { return transitions_; }
  // Empties both lists, so that a session of many levels holds no more than one level's worth.
  void ForgetStates() {
    states_.clear();
    transitions_.clear();
  }
  // The last rendered frame (Options::render).
  engine::Image Screenshot();
  // Every pointer event played so far, as an input script; events added for a later frame are
  // played when that frame runs.
  InputRecording& Recording() { return recording_; }
  const InputRecording& Recording() const { return recording_; }

 private:
  void Fail(const std::string& what) const;
  void OnIncorrect();
  void OnStateAwake(Solvane::GameLoop::GameState state);
  void Shutdown();
  std::vector<Placement> Matching(bool keepPlaced) const;
  static std::string LoadedBoardFile();

  Options options_;
  engine::HeadlessPlatform platform_;
  InputRecording recording_;
  int inputHook_ = 0;
  int renderHook_ = 0;
  int frame_ = 0;
  int incorrect_ = 0;
  std::vector<Solvane::GameLoop::GameState> states_;
  std::vector<Transition> transitions_;
  std::vector<std::pair<int, std::function<void()>>> watchers_;
  int nextWatcher_ = 0;
  std::string boardFile_;
};

}  // namespace testsupport
