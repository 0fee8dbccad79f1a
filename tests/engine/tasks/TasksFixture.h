#pragma once
// Fixture for the routine, task and tween tests: a fresh engine per test, a journal, and
// stepping helpers at the fixed 60 fps step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/Statics.h"

namespace enginetest {

inline std::vector<std::string>& TaskJournal() {
  static std::vector<std::string> journal;
  return journal;
}

inline void Note(const std::string& line) { TaskJournal().push_back(line); }

// Writes "<label>:Update:<frame>" every update, so tests can see where in the frame work ran.
class FrameMarker : public engine::Behaviour {
 public:
  std::string label = "M";

 protected:
  void Update() override { Note(label + ":Update:" + std::to_string(engine::Time::frameCount())); }
  void LateUpdate() override { Note(label + ":LateUpdate:" + std::to_string(engine::Time::frameCount())); }
};

class TasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    TaskJournal().clear();
  }
  void TearDown() override {
    testsupport::ResetStatics();
    TaskJournal().clear();
  }

  // Steps frames until `done` holds after a frame; the number of frames stepped, or -1.
  static int StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 1; i <= maxFrames; ++i) {
      engine::Engine::Step(1.0 / 60.0);
      if (done()) return i;
    }
    return -1;
  }

  template <class T>
  static T* MakeHost(const std::string& name = "Host") {
    auto* go = engine::GameObject::Create(name);
    return go->AddComponent<T>();
  }

  static int Frame() { return engine::Time::frameCount(); }
};

}  // namespace enginetest
