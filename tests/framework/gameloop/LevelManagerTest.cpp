/*
 * Checks how LevelManager picks, loads, unloads and completes levels, and which events it raises
 * on the way. LevelManager is driven through static calls, so its indices and current data carry
 * over from one call to the next within a test. The fixture builds catalogues in memory, and the
 * recording strategy and the event subscribers append to one Journal(), which shows strategy calls
 * and events in their true order. Events raised before RecordEvents() leave no entry, so its place
 * relative to Initialize decides whether "Initialize" is expected in the journal.
 */
#include "framework/gameloop/LevelManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "GameLoopTest.h"
#include "engine/log/Log.h"

namespace gamelooptest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Solvane::GameLoop::CompositeLevelDataSO;
using Solvane::GameLoop::LevelCatalogSO;
using Solvane::GameLoop::LevelDataBaseSO;
using Solvane::GameLoop::LevelLoadStrategySO;
using Solvane::GameLoop::LevelManager;

// Unload() is given no level, so its entry carries no name; the event entry after it tells whether
// a level or a sub-level was unloaded.
class RecordingStrategy : public LevelLoadStrategySO {
 public:
  void Load(engine::Ref<LevelDataBaseSO> level) override { Journal().push_back("load:" + level->levelName); }
  void Unload() override { Journal().push_back("unload"); }
};

class SingleLevel : public LevelDataBaseSO {};

// "<Event>@<level index>.<sub-level index>", indices read while the event is raised.
void RecordEvents() {
  // The inner lambda reads both indices when the event fires, not when it is subscribed. It stores
  // the bare pointer, which is fine for the string literals passed below.
  auto note = [](const char* name) {
    return [name] {
      Journal().push_back(std::string(name) + "@" + std::to_string(LevelManager::LevelIndex()) + "." +
                          std::to_string(LevelManager::SubLevelIndex()));
    };
  };
  LevelManager::OnInitialize.Add(engine::EventKey(), note("Initialize"));
  LevelManager::OnLevelLoaded.Add(engine::EventKey(), note("LevelLoaded"));
  LevelManager::OnLevelUnloaded.Add(engine::EventKey(), note("LevelUnloaded"));
  LevelManager::OnLevelCompleted.Add(engine::EventKey(), note("LevelCompleted"));
  LevelManager::OnSubLevelLoaded.Add(engine::EventKey(), note("SubLevelLoaded"));
  LevelManager::OnSubLevelUnloaded.Add(engine::EventKey(), note("SubLevelUnloaded"));
  LevelManager::OnSubLevelCompleted.Add(engine::EventKey(), note("SubLevelCompleted"));
}

class LevelManagerTest : public GameLoopTest {
 protected:
  template <class T>
  std::shared_ptr<T> Keep(std::shared_ptr<T> asset) {
    // The helpers hand out raw pointers, so this list is what keeps the assets alive until the
    // fixture goes.
    assets_.push_back(asset);
    return asset;
  }

  // A level loaded by the recording strategy, or by none.
  LevelDataBaseSO* Single(const std::string& name, bool withStrategy = true) {
    auto level = Keep(engine::MakeObject<SingleLevel>());
    level->setName(name);
    level->levelName = name;
    if (withStrategy) level->loadStrategy = strategy_.get();
    return level.get();
  }

  // Sub-levels are named "<name>/<i>".
  CompositeLevelDataSO* Composite(const std::string& name, int subLevels) {
    auto level = Keep(engine::MakeObject<CompositeLevelDataSO>());
    level->setName(name);
    level->levelName = name;
    // The sub-levels get the recording strategy but the composite itself gets none. Loading or
    // unloading a composite therefore journals strategy calls for its sub-levels alone.
    for (int i = 0; i < subLevels; ++i) level->subLevels.push_back(Single(name + "/" + std::to_string(i)));
    return level.get();
  }

  LevelCatalogSO* Catalog(std::vector<LevelDataBaseSO*> levels) {
    auto catalog = Keep(engine::MakeObject<LevelCatalogSO>());
    // Null entries are stored as they are; the invalid level data test depends on that.
    for (auto* level : levels) catalog->levels.push_back(level);
    return catalog.get();
  }

  // At a given sub-level of the level at `index`.
  void LoadAt(LevelCatalogSO* catalog, int index, int subLevel) {
    LevelManager::Initialize(catalog, index, subLevel);
    // With this switch on, the load keeps the requested sub-level; with it off, a composite is
    // entered at its first one, as the cold start test shows. It is turned off again so that later
    // loads in the test run with the switch off, and the journal is cleared so that expectations
    // start after this setup.
    LevelManager::SetLoadSubLevel(true);
    LevelManager::LoadLevel(index, subLevel);
    LevelManager::SetLoadSubLevel(false);
    Journal().clear();
  }

  std::shared_ptr<RecordingStrategy> strategy_ = engine::MakeObject<RecordingStrategy>();
  std::vector<std::shared_ptr<engine::Object>> assets_;
};

TEST_F(LevelManagerTest, LevelIndexPlaysTheCatalogueEntryModuloItsSize) {
  auto* catalog = Catalog({Single("L0"), Single("L1"), Single("L2")});
  LevelManager::Initialize(catalog, 0, 0);
  struct Case {
    int index;
    const char* entry;
    int loops;
  };
  // With three entries, index 7 plays entry 7 % 3 = 1, "L1", after 7 / 3 = 2 full loops. The level
  // index itself stays 7, so the shown number goes on rising to 8 instead of starting over.
  for (Case c : {Case{0, "L0", 0}, Case{2, "L2", 0}, Case{3, "L0", 1}, Case{7, "L1", 2}}) {
    SCOPED_TRACE(c.index);
    LevelManager::LoadLevel(c.index, 0);
    EXPECT_EQ(LevelManager::CurrentLevelData()->name(), c.entry);
    EXPECT_EQ(LevelManager::LevelIndex(), c.index);
    EXPECT_EQ(LevelManager::LevelVisual(), c.index + 1);
    EXPECT_EQ(LevelManager::LoopCount(), c.loops);
    // Looked up without loading it, an index names the entry that its load plays.
    EXPECT_EQ(LevelManager::LevelDataAt(c.index)->name(), c.entry);
  }
  // A negative index and an empty catalogue both give null, so the lookup must test for them
  // before it takes the modulo.
  EXPECT_EQ(LevelManager::LevelDataAt(-1), nullptr);
  LevelManager::Initialize(Catalog({}), 0, 0);
  EXPECT_EQ(LevelManager::LevelDataAt(0), nullptr);
}

// The largest index shows the number after it, and a win there does not wrap to an index
// that selects no level.
TEST_F(LevelManagerTest, TheLastIndexHasItsOwnNumberAndAWinThereKeepsIt) {
  auto* catalog = Catalog({Single("L0"), Single("L1"), Single("L2")});
  LevelManager::Initialize(catalog, 2147483647, 2147483647);
  // The shown number is index + 1, which does not fit a 32-bit int here, so it has to be computed
  // in a wider type.
  EXPECT_EQ(LevelManager::LevelVisual(), 2147483648LL);
  EXPECT_EQ(LevelManager::SubLevelVisual(), 2147483648LL);

  // Without arguments the load uses the indices given to Initialize: 2147483647 % 3 = 1, hence
  // "L1".
  LevelManager::LoadLevel();
  EXPECT_EQ(LevelManager::CurrentLevelData()->name(), "L1");
  EXPECT_EQ(LevelManager::LevelIndex(), 2147483647);
  LevelManager::AutoComplete();
  EXPECT_EQ(LevelManager::LevelIndex(), 2147483647);
  EXPECT_EQ(LevelManager::LevelVisual(), 2147483648LL);
}

TEST_F(LevelManagerTest, VisualToIndexMapsLevelNumbersBelowTwoToZero) {
  // The result is the number minus one, held at zero: 5 gives 4, while 1, 0 and -4 all give 0.
  for (auto [visual, index] : {std::pair{-4, 0}, {0, 0}, {1, 0}, {2, 1}, {5, 4}}) {
    EXPECT_EQ(LevelManager::VisualToIndex(visual), index) << visual;
  }
}

TEST_F(LevelManagerTest, LevelStartsRaiseTheirEventsInOrderAndRepeatStaleUnloads) {
  auto* catalog = Catalog({Composite("C", 3), Single("S")});
  LevelManager::Initialize(catalog, 0, 0);
  RecordEvents();

  // The sub-level reports before its level, so a LevelLoaded subscriber can count on the sub-level
  // being in place.
  LevelManager::AutoLoad();
  EXPECT_THAT(Journal(), ElementsAre("load:C/0", "SubLevelLoaded@0.0", "LevelLoaded@0.0"));

  Journal().clear();
  // Completing moves the sub-level index from 0 to 1 at once, but the old sub-level is unloaded by
  // the next load. That is why C/0 is reported as unloaded at 0.1.
  LevelManager::AutoComplete();
  LevelManager::AutoLoad();
  // The next sub-level: no level events, so a level start is not reported twice.
  EXPECT_THAT(Journal(), ElementsAre("SubLevelCompleted@0.0", "unload", "SubLevelUnloaded@0.1", "load:C/1",
                                     "SubLevelLoaded@0.1"));

  Journal().clear();
  // The reload unloads once while the index is still 1. The load that follows goes back to index 0
  // and unloads the same stale sub-level again, which gives the second pair at 0.0.
  LevelManager::ReloadLevel();
  EXPECT_THAT(Journal(), ElementsAreArray({"LevelUnloaded@0.1", "unload", "SubLevelUnloaded@0.1", "unload",
                                           "SubLevelUnloaded@0.0", "load:C/0", "SubLevelLoaded@0.0",
                                           "LevelLoaded@0.0"}));

  Journal().clear();
  LevelManager::LoadLevel(1, 0);
  // Loading S a second time journals two unloads: the first belongs to S, the second to the
  // sub-level left over from the composite.
  LevelManager::LoadLevel(1, 0);
  // The sub-level data of the composite stays current, so its unload repeats.
  EXPECT_THAT(Journal(), ElementsAreArray({"LevelUnloaded@0.0", "unload", "SubLevelUnloaded@0.0", "load:S",
                                           "LevelLoaded@1.0", "unload", "LevelUnloaded@1.0", "unload",
                                           "SubLevelUnloaded@1.0", "load:S", "LevelLoaded@1.0"}));
}

TEST_F(LevelManagerTest, CompletionEventsComeBeforeTheIndexAdvances) {
  auto* catalog = Catalog({Composite("C", 3), Single("S")});
  RecordEvents();

  // Sub-level 0 of 3 is not the last, so the win ends the sub-level alone and the level index
  // stays.
  LoadAt(catalog, 0, 0);
  LevelManager::AutoComplete();
  EXPECT_THAT(Journal(), ElementsAre("SubLevelCompleted@0.0"));
  EXPECT_EQ(LevelManager::SubLevelIndex(), 1);

  // Winning the last sub-level also completes the level. The sub-level index is already back at 0
  // when LevelCompleted fires, while the level index still names the finished level; it moves to 1
  // after the event.
  LoadAt(catalog, 0, 2);
  LevelManager::AutoComplete();
  EXPECT_THAT(Journal(), ElementsAre("SubLevelCompleted@0.2", "LevelCompleted@0.0"));
  EXPECT_EQ(LevelManager::LevelIndex(), 1);
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);

  LoadAt(catalog, 1, 0);
  engine::LogCapture log;
  // On a level that is not a composite the call warns and then completes the whole level, so the
  // player still advances from 1 to 2.
  LevelManager::CompleteSubLevel();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to complete sublevel on non-composite level."));
  EXPECT_THAT(Journal(), ElementsAre("LevelCompleted@1.0"));
  EXPECT_EQ(LevelManager::LevelIndex(), 2);
}

TEST_F(LevelManagerTest, SubLevelCountComesFromTheCompletedCompositeEvenIfASubscriberLoadsAnother) {
  auto* catalog = Catalog({Composite("C", 2), Single("S")});
  LoadAt(catalog, 0, 0);
  // This subscriber replaces the current level in the middle of the completion and leaves the
  // indices at 1.0.
  LevelManager::OnSubLevelCompleted.Add(engine::EventKey(), [] { LevelManager::LoadLevel(1, 0); });
  RecordEvents();

  LevelManager::CompleteSubLevel();

  // The composite had two sub-levels, so sub-level 0 was not its last and the index goes from 0 to
  // 1. A count read after the event would come from S, which has none, and would wrongly complete
  // level 1.
  EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("LevelCompleted@1.0")));
  EXPECT_EQ(LevelManager::SubLevelIndex(), 1);
  EXPECT_EQ(LevelManager::LevelIndex(), 1);
}

TEST_F(LevelManagerTest, ColdStartEntersACompositeAtItsFirstSubLevelDespiteTheRestoredIndex) {
  auto* catalog = Catalog({Single("L0"), Single("L1"), Single("L2"), Single("L3"), Composite("C", 3)});
  RecordEvents();

  // Subscribed before this call, the journal shows the restored 4.2 in "Initialize"; the load then
  // replaces sub-level 2 with 0 because the sub-level switch is off.
  LevelManager::Initialize(catalog, 4, 2);
  LevelManager::AutoLoad();

  EXPECT_THAT(Journal(), ElementsAre("Initialize@4.2", "load:C/0", "SubLevelLoaded@4.0", "LevelLoaded@4.0"));
  EXPECT_EQ(LevelManager::SubLevelIndex(), 0);
  EXPECT_EQ(LevelManager::CurrentSubLevelData()->name(), "C/0");
}

TEST_F(LevelManagerTest, HasNextSubLevelAndSubLevelCount) {
  auto* catalog = Catalog({Composite("C", 3), Single("S"), Composite("Empty", 0)});
  struct Case {
    int level;
    int subLevel;
    bool hasNext;
    int count;
  };
  engine::LogCapture log;
  // A next sub-level exists while index + 1 is below the count: 1 + 1 < 3 holds, 2 + 1 < 3 does
  // not. A single level and an empty composite both count 0.
  for (Case c : {Case{0, 1, true, 3}, Case{0, 2, false, 3}, Case{1, 0, false, 0}, Case{2, 0, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.level << "." << c.subLevel);
    LoadAt(catalog, c.level, c.subLevel);
    EXPECT_EQ(LevelManager::HasNextSubLevel(), c.hasNext);
    EXPECT_EQ(LevelManager::SubLevelCount(), c.count);
  }
}

TEST_F(LevelManagerTest, LevelsWithoutStrategyOrSubLevelsStillReportTheirLoad) {
  auto* empty = Composite("Empty Composite", 0);
  // The two names differ here to show that the error message quotes the object name, not
  // levelName.
  empty->levelName = "not this";
  auto* bare = Composite("Bare", 0);
  bare->subLevels.push_back(Single("Bare/0", false));
  auto* catalog = Catalog({empty, bare, Single("NoStrategy", false)});
  LevelManager::Initialize(catalog, 0, 0);
  RecordEvents();
  engine::LogCapture log;

  LevelManager::LoadLevel(0, 0);
  EXPECT_THAT(Journal(), ElementsAre("LevelLoaded@0.0"));
  EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("Composite level 'Empty Composite' has no sublevels."));

  Journal().clear();
  // The empty composite left no sub-level behind, so leaving it raises LevelUnloaded alone.
  // Leaving "Bare" also raises SubLevelUnloaded, although its sub-level has no strategy to call.
  LevelManager::LoadLevel(1, 0);
  LevelManager::LoadLevel(2, 0);
  EXPECT_THAT(Journal(), ElementsAre("LevelUnloaded@0.0", "SubLevelLoaded@1.0", "LevelLoaded@1.0",
                                     "LevelUnloaded@1.0", "SubLevelUnloaded@1.0", "LevelLoaded@2.0"));
  // The one entry is the empty composite's error; a missing strategy is not logged.
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(LevelManagerTest, RefusedLoadsLogInvalidLevelIndexAndTouchNothing) {
  auto* catalog = Catalog({Single("L0")});
  auto* emptyCatalog = Catalog({});
  struct Case {
    const char* name;
    LevelCatalogSO* catalog;
    int index;
  };
  for (Case c : {Case{"no catalogue", nullptr, 0}, Case{"empty catalogue", emptyCatalog, 0},
                 Case{"negative index", catalog, -1}}) {
    SCOPED_TRACE(c.name);
    LoadAt(catalog, 0, 0);
    // Initialize replaces the catalogue and the indices but leaves the loaded L0 current. Index 5
    // differs from each index tried below, so a refused load that changed it would show.
    LevelManager::Initialize(c.catalog, 5, 1);
    RecordEvents();
    engine::LogCapture log;

    LevelManager::LoadLevel(c.index, 0);

    EXPECT_THAT(log.Messages(), ElementsAre("Invalid level index"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_EQ(LevelManager::LevelIndex(), 5);
    EXPECT_EQ(LevelManager::CurrentLevelData()->name(), "L0");
    // Each case loads and subscribes anew, so the static state is reset before the next one.
    LevelManager::ResetForTests();
  }
}

TEST_F(LevelManagerTest, NegativeSubLevelIndexLoadsNoSubLevelAndLogsAnError) {
  auto* catalog = Catalog({Composite("C", 3)});
  LevelManager::Initialize(catalog, 0, 0);
  LevelManager::SetLoadSubLevel(true);
  RecordEvents();
  engine::LogCapture log;

  // With the switch on, -1 is kept instead of becoming 0. The level still counts as loaded, at
  // 0.-1, but no sub-level event or strategy call comes.
  LevelManager::LoadLevel(0, -1);

  EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("Invalid sublevel index"));
  EXPECT_THAT(Journal(), ElementsAre("LevelLoaded@0.-1"));
  EXPECT_FALSE(LevelManager::CurrentSubLevelData().IsSet());
}

TEST_F(LevelManagerTest, EmptyOrDestroyedCatalogueEntryIsInvalidLevelData) {
  auto* destroyed = Single("Gone");
  auto* catalog = Catalog({Single("L0"), nullptr, destroyed});
  engine::Object::DestroyImmediate(destroyed);
  LevelManager::Initialize(catalog, 0, 0);
  RecordEvents();
  engine::LogCapture log;

  // Modulo 3, index 4 selects the null entry and index 5 the destroyed one. Unlike a refused load,
  // these loads do take over the index before they fail on the data.
  for (int index : {4, 5}) {
    LevelManager::LoadLevel(index, 0);
    EXPECT_EQ(LevelManager::LevelIndex(), index);
    // A destroyed object compares equal to null, so both entries look the same here.
    EXPECT_TRUE(LevelManager::CurrentLevelData() == nullptr);
  }
  EXPECT_THAT(log.Messages(engine::LogLevel::Error), ElementsAre("Invalid level data", "Invalid level data"));
  EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
}  // namespace gamelooptest
