/*
 * Checks how level progress travels between the preferences store and the level manager. Waking
 * the initializer reads the stored indices into the manager; after that, each completion writes
 * the new indices back and flushes them. The tests seed the store, wake the initializer, win
 * levels and compare the recorded flushes, so seeding has to come before Wake().
 */
#include "framework/gameloop/LevelManagerInitializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameLoopTest.h"
#include "StoredProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gamelooptest {
namespace {

using ::testing::ElementsAre;
using Solvane::GameLoop::CompositeLevelDataSO;
using Solvane::GameLoop::LevelCatalogSO;
using Solvane::GameLoop::LevelDataBaseSO;
using Solvane::GameLoop::LevelManager;
using Solvane::GameLoop::LevelManagerInitializer;

class SingleLevel : public LevelDataBaseSO {};

class LevelManagerInitializerTest : public GameLoopTest {
 protected:
  // Levels 0 to 3 single, level 4 a composite of three sub-levels.
  void SetUp() override {
    GameLoopTest::SetUp();
    for (int i = 0; i < 4; ++i) catalog_->levels.push_back(Keep(engine::MakeObject<SingleLevel>()));
    auto composite = Keep(engine::MakeObject<CompositeLevelDataSO>());
    for (int i = 0; i < 3; ++i) composite->subLevels.push_back(Keep(engine::MakeObject<SingleLevel>()));
    catalog_->levels.push_back(composite);
  }

  // The catalog and the composite hold raw pointers, so the fixture keeps the owning pointers
  // alive until the test ends.
  template <class T>
  T* Keep(std::shared_ptr<T> asset) {
    assets_.push_back(asset);
    return asset.get();
  }

  LevelManagerInitializer* Wake() {
    // The catalog is assigned while the batch is open, so it is in place when the component wakes
    // at the return.
    engine::WakeBatch batch;
    auto* initializer = engine::GameObject::Create("Systems")->AddComponent<LevelManagerInitializer>();
    initializer->_levelCatalog = catalog_.get();
    return initializer;
  }

  static void WinCurrent() {
    LevelManager::AutoLoad();
    LevelManager::AutoComplete();
  }

  std::shared_ptr<LevelCatalogSO> catalog_ = engine::MakeObject<LevelCatalogSO>();
  std::vector<std::shared_ptr<engine::Object>> assets_;
  PrefsFile prefs_;
};

TEST_F(LevelManagerInitializerTest, WakeInitializesTheManagerWithTheStoredIndices) {
  prefs_.Seed(4, 2);
  Wake();
  EXPECT_EQ(LevelManager::LevelIndex(), 4);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 2);
  EXPECT_EQ(LevelManager::LevelCount(), 5);
}

TEST_F(LevelManagerInitializerTest, FirstRunWithAnEmptyStoreStartsAtZero) {
  prefs_.Seed(std::nullopt, std::nullopt);
  // Gives the manager other indices first, so the zeros below prove that waking overwrote them and
  // are not just untouched defaults.
  LevelManager::Initialize(catalog_.get(), 3, 1);
  Wake();
  EXPECT_EQ(LevelManager::LevelIndex(), 0);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
}

TEST_F(LevelManagerInitializerTest, CompletionsStoreAndFlushTheFinishedIndices) {
  prefs_.Seed(4, 0);
  Wake();

  WinCurrent();
  EXPECT_THAT(prefs_.Flushes(), ElementsAre("LEVEL_INDEX=4 SUB_LEVEL_INDEX=1"));
  // A lost sub-level rewinds in memory only.
  LevelManager::ResetSubLevelIndex();
  EXPECT_EQ(prefs_.Flushes().size(), 1u);

  WinCurrent();  // the level starts over at sub-level 0 after the reset
  WinCurrent();
  // Winning the last sub-level flushes twice. The sub-level has no successor, so 4 and 2 are
  // stored once more, and then the finished level stores 5 and 0. Three wins after the reset thus
  // add four flushes to the first one.
  WinCurrent();
  EXPECT_THAT(prefs_.Flushes(),
              ElementsAre("LEVEL_INDEX=4 SUB_LEVEL_INDEX=1", "LEVEL_INDEX=4 SUB_LEVEL_INDEX=1",
                          "LEVEL_INDEX=4 SUB_LEVEL_INDEX=2", "LEVEL_INDEX=4 SUB_LEVEL_INDEX=2",
                          "LEVEL_INDEX=5 SUB_LEVEL_INDEX=0"));

  WinCurrent();  // level index 5 plays entry 0, a single level
  EXPECT_EQ(prefs_.Flushes().back(), "LEVEL_INDEX=6 SUB_LEVEL_INDEX=0");
  EXPECT_EQ(prefs_.Stored(), "LEVEL_INDEX=6 SUB_LEVEL_INDEX=0");
}

TEST_F(LevelManagerInitializerTest, AWinOnTheLastIndexStoresThatIndexAgain) {
  // This is the largest 32-bit int, so adding one would overflow; the index has to stay where it
  // is and still be stored.
  prefs_.Seed(2147483647, 0);
  Wake();
  WinCurrent();
  EXPECT_THAT(prefs_.Flushes(), ElementsAre("LEVEL_INDEX=2147483647 SUB_LEVEL_INDEX=0"));
}

TEST_F(LevelManagerInitializerTest, DisabledInitializerStoresNothing) {
  prefs_.Seed(1, 0);
  // Disabling comes after waking, so the manager is initialized but completions no longer reach
  // the store: the index goes from 1 to 2 in memory while the stored value stays 1.
  Wake()->setEnabled(false);
  WinCurrent();
  EXPECT_EQ(LevelManager::LevelIndex(), 2);
  EXPECT_TRUE(prefs_.Flushes().empty());
  EXPECT_EQ(prefs_.Stored(), "LEVEL_INDEX=1 SUB_LEVEL_INDEX=0");
}

}  // namespace
}  // namespace gamelooptest
