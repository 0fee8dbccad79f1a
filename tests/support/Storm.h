#pragma once
// A seeded storm of pointer input on the shipped game, played through the autoplayer's input
// script so that any storm replays with the host binary. It is not uniform: most gestures aim at
// what is on the screen (drags that start on a piece and end on a slot, the tray or anywhere,
// taps on every button that shows), mixed with raw presses, moves and releases at random
// points (off the screen too), second touches, presses without releases, and pauses from one
// frame to several seconds, so that it reaches every state and screen of the game.
//
// While it runs it watches the game after every frame (errors logged, the states entered
// against the shipped transition table, the pieces' bookkeeping); after it, Settle() lets the
// board come to rest and CheckAtRest() checks the state and every piece.
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/gameloop/GameState.h"
#include "support/Autoplayer.h"

namespace testsupport {

struct StormFinding {
  int frame = 0;
  std::string what;
};

class Storm {
 public:
  Storm(Autoplayer& player, uint32_t seed);
  ~Storm();
  Storm(const Storm&) = delete;
  Storm& operator=(const Storm&) = delete;

  // At least `frames` frames of random input; ends with the pointer up and no touch.
  void Run(int frames);
  // Steps until nothing moves any more: no drag in progress, no piece flying, no check pending,
  // no solved board on its way to the win and no load under way (at most a few seconds).
  void Settle();
  // The checks at rest: the state is one the table allows and its screens match it, and every
  // piece is in a slot, in the tray or returning.
  void CheckAtRest();

  const std::vector<StormFinding>& Findings() const { return findings_; }
  bool Failed() const { return !findings_.empty(); }
  // The findings, one a line, for a test's message.
  std::string Describe() const;
  // What the storm reached ("state Defeat", "screen lose", "button Panel/CloseButton"), with
  // the frame of the storm (from 0) in which it first did.
  const std::map<std::string, int>& Reached() const { return reached_; }
  bool HasReached(const std::string& what) const;
  // A board lost, the revive offer and the lose screen all seen.
  bool LossReached() const;
  int Gestures() const { return gestures_; }
  // Frames run since the storm was made.
  int Elapsed() const;
  // A finding of the caller's own (once per message), at the current frame.
  void Found(const std::string& what);

  // The transition table as the shipped configuration file holds it.
  static bool AllowedByShippedTable(Solvane::GameLoop::GameState from, Solvane::GameLoop::GameState to);

 private:
  // One event for the next frame; Wait runs frames.
  void Press(ScreenPoint at);
  void Move(ScreenPoint to);
  void Release(ScreenPoint at);
  void Touches(int count);
  void Wait(int frames);
  void AfterFrame();
  int ChooseMood();

  // Gestures.
  void DragPiece();
  void SolveOne();
  void FillWrong();
  void DragInto(Emoji* piece, EmojiSlot* slot);
  void TapButton();
  void RawPointer();
  void Idle();

  void Note(const std::string& what);
  void WatchScreens();
  void CheckBookkeeping();

  int Int(int lo, int hi);  // inclusive
  float Real(float lo, float hi);
  bool Chance(double p);
  ScreenPoint Jitter(ScreenPoint p, float pixels);
  ScreenPoint AnyPoint();  // anywhere, off the screen now and then

  Autoplayer& player_;
  std::mt19937 random_;
  int startFrame_ = 0;
  int logSink_ = 0;
  int watcher_ = 0;
  int endFrame_ = 0;
  int gestures_ = 0;
  bool held_ = false;  // the script's pointer is down
  int touches_ = 0;    // the touches the script last reported
  ScreenPoint last_{};
  size_t statesSeen_ = 0;
  std::vector<StormFinding> findings_;
  std::set<std::string> reported_;  // one finding per kind of message
  std::map<std::string, int> reached_;
  int mood_ = 0;
  std::map<std::string, int> taps_;  // button presses by name
};

}  // namespace testsupport
