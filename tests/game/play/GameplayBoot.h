/*
 * Gives the gameplay tests a booted game to act on and records what it does. SetUp loads the data
 * and attaches listeners for scenes and states, the test may then store a progress, and
 * BootToPlaying starts the engine and steps it until a board plays. From then on tests raise
 * events or press buttons, step frames, and compare the recorded scenes, states and analytics
 * events with the expected order.
 */
#pragma once
// Boots the shipped assets the way the desktop host does (data layer, bootstrap, first scene)
// with a preference file of its own, and resets every static service between tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataLayer.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/EngineRuntime.h"
#include "framework/arttoolkit/Particles.h"
#include "framework/core/Bootstrapper.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/board/Diagram.h"
#include "game/board/DiagramSystem.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiFactory.h"
#include "game/flow/GameFlow.h"
#include "game/flow/GameSession.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/flow/PlayingState.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRevive.h"
#include "sdk/ads/PublisherAdsSdk.h"
#include "support/PrefsFolder.h"
#include "support/Statics.h"

namespace playtest {

// Writes the names of the analytics events it hears.
class RecordingProvider : public Solvane::Analytics::IAnalyticsProvider {
 public:
  std::vector<std::string> events;
  void LevelStarted() override { events.push_back("LevelStarted"); }
  void LevelCompleted() override { events.push_back("LevelCompleted"); }
  // The reason becomes part of the entry, so a loss with reason "standard" is matched as
  // "LevelFailed(standard)".
  void LevelFailed(const std::string& reason) override { events.push_back("LevelFailed(" + reason + ")"); }
  void LevelAbandoned() override { events.push_back("LevelAbandoned"); }
  void LevelStep() override { events.push_back("LevelStep"); }
  void LevelStepSoftFail() override { events.push_back("LevelStepSoftFail"); }
  void LevelStepReviveUsed() override { events.push_back("LevelStepReviveUsed"); }
  void BoosterUsed(const std::string& id) override { events.push_back("BoosterUsed(" + id + ")"); }
};

class GameplayBootTest : public ::testing::Test {
 protected:
  using GameState = Solvane::GameLoop::GameState;
  using GameManager = Solvane::GameLoop::GameManager;
  using LevelManager = Solvane::GameLoop::LevelManager;

  // The reset comes first so nothing from an earlier test leaks in. Both listeners are added
  // before the engine boots, which is why the lists include the entry scene and the None state.
  void SetUp() override {
    testsupport::ResetStatics();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    ASSERT_TRUE(engine::DataLayer::LoadAllOrReport());
    Solvane::Bootstrapper::Register();
    engine::SceneManager::sceneLoaded().Add(
        engine::EventKey(),
        [this](engine::Scene scene, engine::LoadSceneMode) { loadedScenes_.push_back(scene.name()); });
    GameManager::OnEnterState.Add(engine::EventKey(),
                                  [this](GameState s) { enteredStates_.push_back(s); });
  }

  // The listeners from SetUp capture this fixture, so the reset has to run here, while its members
  // still exist.
  void TearDown() override { testsupport::ResetStatics(); }

  // A stored progress, as an earlier run would have left it.
  void StoreProgress(int level, int subLevel) {
    // Call this before BootToPlaying, since the level to enter is taken from these keys at boot.
    engine::PlayerPrefs::SetInt("LEVEL_INDEX", level);
    engine::PlayerPrefs::SetInt("SUB_LEVEL_INDEX", subLevel);
    engine::PlayerPrefs::Save();
  }

  // Boots, then steps until the first board plays (or gives up after a second of frames).
  void BootToPlaying() {
    engine::Engine::Boot();
    StepUntil([] { return GameManager::CurrentState() == GameState::Playing; });
    ASSERT_EQ(GameManager::CurrentState(), GameState::Playing);
    // Registered only once the board plays, so the start report of the first boot is not in the
    // events; a "LevelStarted" there comes from a later replay.
    recorder_ = std::make_shared<RecordingProvider>();
    Solvane::Analytics::Analytics::RegisterProvider(recorder_);
  }

  template <class Condition>
  static void StepUntil(Condition done, int maxFrames = 60) {
    // The condition is tested before each step, so nothing is stepped if it already holds. Running
    // out of frames is silent: callers must check the state themselves, and longer waits pass a
    // larger limit, such as 6 * 60 for the revive countdown.
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Step();
  }

  static UIManager& Screens() { return *UIManager::Instance(); }
  static bool WinShown() { return Screens()._winScreen->activeSelf(); }
  static bool LoseShown() { return Screens()._loseScreen->activeSelf(); }
  static bool ReviveShown() { return Screens()._reviveScreen->activeSelf(); }
  static UIRevive& Popup() { return *engine::FindObjectOfType<UIRevive>(true); }
  static std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (auto* go : engine::SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(go->name());
    return names;
  }

  testsupport::PrefsFolder prefs_{"play-boot"};
  // Initialised from prefs_, so it must stay declared after it.
  const std::filesystem::path dir_ = prefs_.path();
  std::vector<std::string> loadedScenes_;
  std::vector<GameState> enteredStates_;
  std::shared_ptr<RecordingProvider> recorder_;
  engine::LogCapture log_;
};

}  // namespace playtest
