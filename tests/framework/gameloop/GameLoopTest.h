#pragma once
// Fixture for game-loop tests: a fresh engine and fresh static services per test, and a state
// behaviour that writes every phase call into a shared journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/IGameStateBehaviour.h"
#include "framework/gameloop/LevelManager.h"
#include "support/Statics.h"

namespace gamelooptest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<label>.<Phase>(<State>)"; `react` runs after the note, so it can request changes.
class StateRecorder : public engine::Behaviour, public Solvane::GameLoop::IGameStateBehaviour {
 public:
  using GameState = Solvane::GameLoop::GameState;
  std::string label = "B";
  std::function<void(const std::string& phase, GameState state)> react;

  void OnAwakeState(GameState s) override { Note("Awake", s); }
  void OnEnterState(GameState s) override { Note("Enter", s); }
  void OnLateState(GameState s) override { Note("Late", s); }
  void OnExitState(GameState s) override { Note("Exit", s); }

 private:
  void Note(const std::string& phase, GameState s) {
    Journal().push_back(label + "." + phase + "(" + Solvane::GameLoop::ToString(s) + ")");
    if (react) react(phase, s);
  }
};

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    testsupport::ResetStatics();
    Journal().clear();
  }
};

}  // namespace gamelooptest
