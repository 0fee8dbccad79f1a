#pragma once
// Shared fixture for object-model tests: a fresh engine per test and a journal that recording
// behaviours write their callbacks into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/Statics.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<object>.<label>:<Callback>" for every life-cycle callback.
class Recorder : public engine::Behaviour {
 public:
  std::string label = "R";
  int updates = 0;

 protected:
  void Note(const char* what) { Journal().push_back(gameObject()->name() + "." + label + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

inline Recorder* CoreTest_AddRecorder(engine::GameObject* go, const std::string& label = "R", bool enabled = true) {
  engine::WakeBatch batch;
  auto* r = go->AddComponent<Recorder>();
  r->label = label;
  r->setEnabled(enabled);
  return r;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    Journal().clear();
  }
  void TearDown() override {
    testsupport::ResetStatics();
    Journal().clear();
  }

  // Journal entries that contain `part`, in order.
  static std::vector<std::string> Filter(const std::string& part) {
    std::vector<std::string> out;
    for (auto& line : Journal())
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }
};

}  // namespace enginetest
