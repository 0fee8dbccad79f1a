/*
 * Checks that PrefabLoadStrategySO spawns a level's template into the active scene, tracks the
 * latest instance and destroys it on unload. Each test starts in an empty "Play" scene, so the
 * root objects found there are the ones the strategy made. The tests tell apart two states of the
 * tracked reference: IsSet() says whether it refers to something, while comparison with null also
 * reports an object that has been destroyed.
 */
#include "framework/gameloop/PrefabLoadStrategySO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameLoopTest.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataLayer.h"
#include "engine/log/Log.h"

namespace gamelooptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Solvane::GameLoop::LevelDataBaseSO;
using Solvane::GameLoop::LevelLoadStrategySO;

class SingleLevel : public LevelDataBaseSO {};
class DerivedPrefabStrategy : public PrefabLoadStrategySO {};
class OtherStrategy : public LevelLoadStrategySO {
 public:
  void Load(engine::Ref<LevelDataBaseSO>) override {}
  void Unload() override {}
};

// A template is not among the scene's roots, so "Board" appears here once for each spawned
// instance.
std::vector<std::string> RootNames() {
  std::vector<std::string> names;
  for (auto* go : engine::SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(go->name());
  return names;
}

class PrefabLoadStrategySOTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    engine::DataLayer::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    // The scene builder adds nothing, so the root list starts empty; the scene must be loaded
    // before a test spawns anything.
    engine::SceneManager::RegisterScene("Play", [](engine::Scene) {});
    engine::SceneManager::LoadSceneImmediate("Play");
    level_->levelPrefab = engine::GameObject::CreateTemplate("Board");
  }

  std::shared_ptr<PrefabLoadStrategySO> strategy_ = engine::MakeObject<PrefabLoadStrategySO>();
  std::shared_ptr<SingleLevel> level_ = engine::MakeObject<SingleLevel>();
};

TEST_F(PrefabLoadStrategySOTest, LoadWithoutLevelOrTemplateLogsOnceAndCreatesNothing) {
  auto withoutTemplate = engine::MakeObject<SingleLevel>();
  // The casts give both list elements one type, which the braced list needs in order to be
  // deduced.
  for (LevelDataBaseSO* level : {static_cast<LevelDataBaseSO*>(nullptr), static_cast<LevelDataBaseSO*>(withoutTemplate.get())}) {
    engine::LogCapture log;
    strategy_->Load(level);
    EXPECT_THAT(log.Messages(engine::LogLevel::Info),
                ElementsAre("[Load Strategy] Invalid Prefab or LevelData for Prefab Strategy."));
    EXPECT_EQ(log.Entries().size(), 1u);
  }
  EXPECT_THAT(RootNames(), IsEmpty());
  EXPECT_FALSE(strategy_->SpawnedInstance().IsSet());
}

TEST_F(PrefabLoadStrategySOTest, OnlyTheLatestInstanceIsTrackedAndUnloaded) {
  strategy_->Load(level_.get());
  engine::Ref<engine::GameObject> first = strategy_->SpawnedInstance();
  // A second load does not unload the first instance; it just moves the tracking on, so the first
  // one stays in the scene.
  strategy_->Load(level_.get());
  engine::Ref<engine::GameObject> second = strategy_->SpawnedInstance();
  EXPECT_THAT(RootNames(), ElementsAre("Board", "Board"));
  EXPECT_FALSE(first.SameAs(second));

  strategy_->Unload();
  // Unload() clears the reference itself, before any frame runs; whether the object is gone is
  // checked after the step.
  EXPECT_FALSE(strategy_->SpawnedInstance().IsSet());
  engine::Engine::Step();

  EXPECT_TRUE(first != nullptr);
  EXPECT_TRUE(second == nullptr);
  EXPECT_THAT(RootNames(), ElementsAre("Board"));
}

TEST_F(PrefabLoadStrategySOTest, UnloadAfterTheSceneTookTheInstanceDoesNothing) {
  strategy_->Load(level_.get());
  // Loading the scene again destroys the instance without telling the strategy, which is left with
  // a reference to a dead object.
  engine::SceneManager::LoadSceneImmediate("Play");
  engine::LogCapture log;

  strategy_->Unload();

  EXPECT_THAT(log.Entries(), IsEmpty());
  // An already destroyed instance is left referenced.
  EXPECT_TRUE(strategy_->SpawnedInstance().IsSet());
}

TEST_F(PrefabLoadStrategySOTest, IsPrefabStrategyHoldsForTheTemplateStrategyAndItsSubtypes) {
  auto derived = engine::MakeObject<DerivedPrefabStrategy>();
  auto other = engine::MakeObject<OtherStrategy>();
  auto level = engine::MakeObject<SingleLevel>();
  EXPECT_FALSE(level->IsPrefabStrategy());
  // A level without a strategy and one with an unrelated strategy both answer false. The derived
  // type below answers true, so the check must accept subtypes and not compare exact types.
  level->loadStrategy = other.get();
  EXPECT_FALSE(level->IsPrefabStrategy());
  level->loadStrategy = strategy_.get();
  EXPECT_TRUE(level->IsPrefabStrategy());
  level->loadStrategy = derived.get();
  EXPECT_TRUE(level->IsPrefabStrategy());
}

}  // namespace
}  // namespace gamelooptest
