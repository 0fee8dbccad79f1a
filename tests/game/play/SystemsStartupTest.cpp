// Start-up with the shipped "Systems" resource and level data: the bootstrap creates the
// persistent object, which restores and stores the level progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/gameloop/GameLoopTest.h"
#include "framework/gameloop/StoredProgress.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "framework/core/Bootstrapper.h"
#include "framework/gameloop/GameManagerInitializer.h"
#include "framework/gameloop/LevelManagerInitializer.h"

namespace gamelooptest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;

std::vector<std::string> RootNames(engine::Scene scene) {
  std::vector<std::string> names;
  for (auto* go : scene.GetRootGameObjects()) names.push_back(go->name());
  return names;
}

class SystemsStartupTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    engine::SceneManager::RegisterScene("First", [](engine::Scene) { engine::GameObject::Create("Entry"); });
    engine::SceneManager::SetBuildList({"First"});
    Solvane::Bootstrapper::Register();
  }

  PrefsFile prefs_;
};

TEST_F(SystemsStartupTest, SystemsObjectRestoresTheStoredIndicesAndStoresEachCompletion) {
  // Past the end of the catalogue: index 33 plays entry 3, a two-step composite level.
  prefs_.Seed(33, 1);
  engine::Engine::Boot();

  // Read at wake, before the first scene; the persistent object outlives it.
  EXPECT_EQ(LevelManager::LevelIndex(), 33);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 1);
  EXPECT_EQ(LevelManager::LevelCount(), 30);
  auto keep = engine::SceneManager::DontDestroyOnLoadScene();
  EXPECT_THAT(RootNames(keep), ElementsAre("Systems"));
  EXPECT_THAT(RootNames(engine::SceneManager::GetActiveScene()), ElementsAre("Entry"));

  // The first start initialises the machine with the shipped table.
  engine::Engine::Step();
  GameManager::ChangeState(GameState::Playing);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  engine::LogCapture log;
  GameManager::ChangeState(GameState::Menu);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameManager] Invalid transition: Playing - Menu"));

  // Other start-up services flush settings of their own; only the flushes from here on count.
  size_t earlier = prefs_.Flushes().size();

  // A cold start enters the stored composite level at its first sub-level.
  LevelManager::AutoLoad();
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_THAT(RootNames(engine::SceneManager::GetActiveScene()), ElementsAre("Entry", "Board travel_3"));
  LevelManager::AutoComplete();
  EXPECT_EQ(prefs_.Stored(), "LEVEL_INDEX=33 SUB_LEVEL_INDEX=1");

  LevelManager::AutoLoad();
  LevelManager::AutoComplete();
  std::vector<std::string> flushes(prefs_.Flushes().begin() + static_cast<long>(earlier), prefs_.Flushes().end());
  EXPECT_THAT(flushes, ElementsAre("LEVEL_INDEX=33 SUB_LEVEL_INDEX=1", "LEVEL_INDEX=33 SUB_LEVEL_INDEX=1",
                                   "LEVEL_INDEX=34 SUB_LEVEL_INDEX=0"));
  EXPECT_EQ(prefs_.Stored(), "LEVEL_INDEX=34 SUB_LEVEL_INDEX=0");

  // Level index 34 plays the single level at entry 4.
  LevelManager::AutoLoad();
  LevelManager::AutoComplete();
  EXPECT_THAT(RootNames(engine::SceneManager::GetActiveScene()), Contains("Board made_3"));
  EXPECT_EQ(prefs_.Stored(), "LEVEL_INDEX=35 SUB_LEVEL_INDEX=0");
}

}  // namespace
}  // namespace gamelooptest
