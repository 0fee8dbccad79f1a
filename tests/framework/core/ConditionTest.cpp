/*
 * Tests the watcher that compares one named member of an object with a list of cases, and the
 * conditions based on time, a stored setting and the stage level. In the watcher tests a case's
 * callback calls Stats::Record, which appends the case's label to a shared list, so the list shows
 * which case or default ran and in what order. A watcher evaluates on its first frame, on a direct
 * Evaluate call, or on a change of the value when it is reactive. The condition tests build an
 * asset from JSON, change the clock, the preferences or the asset's fields, and then ask whether
 * the condition is met.
 */
#include "framework/core/PrimitiveFieldWatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registration.h"
#include "framework/core/CurrencySO.h"
#include "framework/core/SettingKeyCondition.h"
#include "framework/core/StageRequiredCondition.h"
#include "framework/core/TimeWaitCondition.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The list outlives a single test because it is static, so the fixture and the table loops clear
// it before relying on its exact content.
std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

enum class Mood { Calm, Angry };

// The watched object, and the target of the cases' callback lists.
class Stats : public engine::Behaviour {
 public:
  int hp = 3;
  // Compared with 0.3f as a match and 0.3001f as a miss, so whatever tolerance the float
  // comparison has must stay below about 0.0001.
  float speed = 0.1f + 0.2f;
  double precise = 1.0;
  std::string title = "hero";
  bool alive = true;
  Mood mood = Mood::Calm;
  int level() const { return level_; }
  void setLevel(int v) { level_ = v; }
  int Rank() const { return rank_; }
  void SetRank(int v) { rank_ = v; }
  std::string Motto() const { return "onwards"; }
  void Record(std::string what) { Ran().push_back(what); }

  static inline int total = 9;

 private:
  ENGINE_DATA_FRIEND(Stats)
  int level_ = 4;
  int rank_ = 2;
  // Holds 9, as do Hidden and total, and the rows for them ask for exactly 9. A "default" there
  // shows that the member was refused, not that its value differed.
  int _secret = 9;
  int Hidden() const { return 9; }
};

// The registration kind decides what the watcher can reach. ACCESSOR publishes level as a field
// although its storage is private, Score has a setter but no getter, and Record must be listed
// because the callbacks find it by name.
ENGINE_REGISTER_ENUM(Mood, VALUE(Calm), VALUE(Angry))
ENGINE_REGISTER_TYPE(Stats, engine::Behaviour, FIELD(hp), FIELD(speed), FIELD(precise), FIELD(title), FIELD(alive),
                     FIELD(mood), ACCESSOR(level, setLevel), PRIVATE_FIELD(_secret), PROPERTY(Rank, SetRank),
                     PROPERTY(Motto), PRIVATE_PROPERTY(Hidden), SETTER_PROPERTY(Score, SetRank), STATIC_FIELD(total),
                     METHOD(Record))

class WatcherTest : public CoreTest {
 protected:
  // The base SetUp resets the static engine state, so stats_ must be created after it.
  void SetUp() override {
    CoreTest::SetUp();
    Ran().clear();
    stats_ = engine::GameObject::Create("Stats")->AddComponent<Stats>();
  }

  // Leaves the value fields at their defaults; the test fills in the one it wants compared.
  PrimitiveCase Case(const std::string& label) {
    PrimitiveCase c;
    c.onMatch.AddPersistent(stats_, "Record", engine::CallbackArgument::String(label));
    return c;
  }
  // The object stays inactive until the target, field and cases are set, so the watcher never
  // becomes active half configured. The evaluation on start waits for the next engine step, which
  // lets a test still change the watcher after this returns.
  PrimitiveFieldWatcher* MakeWatcher(const std::string& field, std::vector<PrimitiveCase> cases, bool reactive = false) {
    auto* go = engine::GameObject::Create("Watcher");
    go->SetActive(false);
    auto* watcher = go->AddComponent<PrimitiveFieldWatcher>();
    watcher->targetObject = stats_;
    watcher->selectedField = field;
    watcher->reactive = reactive;
    watcher->cases = std::move(cases);
    watcher->onDefault.AddPersistent(stats_, "Record", engine::CallbackArgument::String("default"));
    go->SetActive(true);
    return watcher;
  }

  Stats* stats_ = nullptr;
};

TEST_F(WatcherTest, FirstMatchingCaseRunsAloneAndNoMatchRunsTheDefault) {
  PrimitiveCase one = Case("one");
  one.intValue = 1;
  PrimitiveCase three = Case("three");
  three.intValue = 3;
  PrimitiveCase alsoThree = Case("also three");
  alsoThree.intValue = 3;
  auto* watcher = MakeWatcher("hp", {one, three, alsoThree});
  // With hp at 3 the first case fails, "three" matches, and "also three" is not reached although
  // its value is equal too.
  engine::Engine::Step();
  stats_->hp = 7;
  watcher->Evaluate();
  EXPECT_THAT(Ran(), ElementsAre("three", "default"));
}

struct MatchCase {
  const char* field;
  std::function<void(PrimitiveCase&)> fill;
  const char* expected;
};

TEST_F(WatcherTest, ValuesMatchByTheirOwnTypeAndOtherTypesNeverMatch) {
  // The enum row asks for 0, which is the numeric value of Calm, and still gets the default: enums
  // are not compared as integers. The double row likewise misses although 1.0 equals the float 1.
  // Unknown and empty member names fall through to the default instead of throwing.
  const MatchCase cases[] = {
      {"speed", [](PrimitiveCase& c) { c.floatValue = 0.3f; }, "match"},
      {"speed", [](PrimitiveCase& c) { c.floatValue = 0.3001f; }, "default"},
      {"title", [](PrimitiveCase& c) { c.stringValue = "hero"; }, "match"},
      {"title", [](PrimitiveCase& c) { c.stringValue = "Hero"; }, "default"},
      {"alive", [](PrimitiveCase& c) { c.boolValue = true; }, "match"},
      {"alive", [](PrimitiveCase&) {}, "default"},
      {"level", [](PrimitiveCase& c) { c.intValue = 4; }, "match"},
      {"mood", [](PrimitiveCase& c) { c.intValue = 0; }, "default"},
      {"precise", [](PrimitiveCase& c) { c.floatValue = 1; }, "default"},
      {"missing", [](PrimitiveCase&) {}, "default"},
      {"", [](PrimitiveCase&) {}, "default"},
      // Only the public face: public fields first, then readable public properties.
      {"Rank", [](PrimitiveCase& c) { c.intValue = 2; }, "match"},
      {"Motto", [](PrimitiveCase& c) { c.stringValue = "onwards"; }, "match"},
      {"_secret", [](PrimitiveCase& c) { c.intValue = 9; }, "default"},
      {"Hidden", [](PrimitiveCase& c) { c.intValue = 9; }, "default"},
      {"Score", [](PrimitiveCase& c) { c.intValue = 0; }, "default"},
      {"total", [](PrimitiveCase& c) { c.intValue = 9; }, "default"},
  };
  // Watchers of earlier rows stay in the scene. They are not reactive and have had their start
  // evaluation, so a step adds only the new watcher's entry, and the exact one-element check
  // depends on that.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " expects " + c.expected);
    Ran().clear();
    PrimitiveCase match = Case("match");
    c.fill(match);
    MakeWatcher(c.field, {match});
    engine::Engine::Step();
    EXPECT_THAT(Ran(), ElementsAre(c.expected));
  }
}

TEST_F(WatcherTest, MissingTargetRunsTheDefault) {
  auto* watcher = MakeWatcher("hp", {Case("any")});
  watcher->targetObject = nullptr;
  // Start has not run yet, so clearing the flag here still prevents the automatic evaluation. The
  // empty list after the step confirms it, and the default below comes from Evaluate alone.
  watcher->evaluateOnStart = false;
  engine::Engine::Step();
  EXPECT_THAT(Ran(), IsEmpty());
  watcher->Evaluate();
  EXPECT_THAT(Ran(), ElementsAre("default"));
}

TEST_F(WatcherTest, ReactiveWatcherEvaluatesOncePerChange) {
  PrimitiveCase five = Case("five");
  five.intValue = 5;
  MakeWatcher("hp", {five}, true);
  // The first frame evaluates hp at 3 and runs the default; the two further frames see no change
  // and add nothing.
  engine::Engine::StepFrames(3);
  EXPECT_THAT(Ran(), ElementsAre("default"));

  stats_->hp = 5;
  engine::Engine::StepFrames(3);
  stats_->hp = 6;
  engine::Engine::Step();
  // Writing the same 6 again is not a change, because the watcher compares values and does not
  // notice assignments. The whole run is 3 to default, 5 to "five", 6 to default.
  stats_->hp = 6;
  engine::Engine::Step();
  EXPECT_THAT(Ran(), ElementsAre("default", "five", "default"));
}

TEST_F(WatcherTest, ReactiveWatcherFollowsAProperty) {
  PrimitiveCase five = Case("five");
  five.intValue = 5;
  MakeWatcher("Rank", {five}, true);
  engine::Engine::Step();
  // Rank starts at 2, which gave the default; the getter now returns 5, so the next frame runs the
  // case.
  stats_->SetRank(5);
  engine::Engine::Step();
  EXPECT_THAT(Ran(), ElementsAre("default", "five"));
}

// The framework's own assets show their read-only properties, not their private fields.
TEST_F(WatcherTest, WatchesThePropertiesOfFrameworkTypes) {
  // The JSON writes the private fields by their registered names. The same name "_startingAmount"
  // given to a watcher must fail, while the property StartingAmount yields 25.
  auto coin = MakeAsset<Solvane::CurrencySO>("Coin", R"({"_uniqueID": "coin", "_startingAmount": 25})");
  auto stage = MakeAsset<Solvane::Collectibles::StageRequiredCondition>("Stage");
  struct Row {
    engine::Object* target;
    const char* member;
    std::function<void(PrimitiveCase&)> fill;
    const char* expected;
  };
  const Row rows[] = {
      {coin.get(), "StartingAmount", [](PrimitiveCase& c) { c.intValue = 25; }, "match"},
      {coin.get(), "ID", [](PrimitiveCase& c) { c.stringValue = "coin"; }, "match"},
      {coin.get(), "_startingAmount", [](PrimitiveCase& c) { c.intValue = 25; }, "default"},
      {stage.get(), "CurrentStageLevel", [](PrimitiveCase& c) { c.intValue = 0; }, "match"},
      {stage.get(), "stageLevel", [](PrimitiveCase& c) { c.intValue = 0; }, "match"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.member);
    Ran().clear();
    PrimitiveCase match = Case("match");
    row.fill(match);
    // MakeWatcher targets stats_, so the target is replaced before the direct Evaluate. No frame
    // is stepped in this loop, so nothing else can write to the list.
    auto* watcher = MakeWatcher(row.member, {match});
    watcher->evaluateOnStart = false;
    watcher->targetObject = row.target;
    watcher->Evaluate();
    EXPECT_THAT(Ran(), ElementsAre(row.expected));
  }
}

TEST_F(WatcherTest, ReactiveWatcherSeesChangesOfUnmatchableTypes) {
  // No case could match an enum, yet its change from Calm to Angry must be noticed: one default
  // for the start and one for the change.
  MakeWatcher("mood", {}, true);
  engine::Engine::Step();
  stats_->mood = Mood::Angry;
  engine::Engine::Step();
  EXPECT_THAT(Ran(), ElementsAre("default", "default"));
}

using ConditionTest = CoreTest;

TEST_F(ConditionTest, TimeWaitCountsScaledFrameTimePerPollUntilCleanup) {
  auto wait = MakeAsset<Solvane::TimeWaitCondition>("Wait", R"({"timeToWait": 0.5})");
  int polls = 0;
  // Each poll adds the current frame's time, so five frames of 0.1 reach 0.5 on the fifth poll,
  // which the counter includes. The limit of 100 ends the loop if the condition is never met.
  for (bool met = false; !met && polls < 100; ++polls) {
    engine::Engine::Step(0.1);
    met = wait->IsConditionMet();
  }
  EXPECT_EQ(polls, 5);

  wait->Initialize();
  engine::Engine::Step(0.1);
  EXPECT_TRUE(wait->IsConditionMet());  // Initialize keeps the timer
  // Cleanup clears the elapsed time, so the next poll has only 0.1 of the 0.5 and fails again.
  wait->Cleanup();
  engine::Engine::Step(0.1);
  EXPECT_FALSE(wait->IsConditionMet());
}

TEST_F(ConditionTest, SettingKeyIsMetOnlyByExactlyTheChosenFlag) {
  struct Row {
    const char* equalTo;
    std::optional<int> stored;
    bool met;
  };
  // "True" needs a stored 1 exactly, and "False" needs 0 or no entry at all. Other numbers such as
  // 2 and -1 meet neither, so the value is not treated as a general truth test.
  const Row rows[] = {
      {"True", 1, true}, {"True", 2, false}, {"True", std::nullopt, false},
      {"False", std::nullopt, true}, {"False", 0, true}, {"False", -1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("{} with {}", row.equalTo, row.stored ? std::to_string(*row.stored) : "nothing"));
    // Removes the previous row's value; otherwise a row with nothing stored would read that one.
    engine::PlayerPrefs::DeleteKey("TUTORIAL_DONE");
    if (row.stored) engine::PlayerPrefs::SetInt("TUTORIAL_DONE", *row.stored);
    auto condition = MakeAsset<Solvane::SettingKeyCondition>(
        "Done", fmt::format(R"({{"settingKey": "TUTORIAL_DONE", "equalTo": "{}"}})", row.equalTo));
    EXPECT_EQ(condition->IsConditionMet(), row.met);
  }
}

TEST_F(ConditionTest, StageRequiredComparesWithStageZero) {
  using Stage = Solvane::Collectibles::StageRequiredCondition;
  struct Row {
    Stage::ComparisonType comparison;
    int stageLevel;
    bool met;
  };
  // The current stage is the left operand and counts as 0: LessThan with level 1 asks 0 < 1 and is
  // met, GreaterThan with -1 asks 0 > -1. The comparison value cast from 7 is never met.
  const Row rows[] = {
      {Stage::ComparisonType::EqualTo, 0, true},    {Stage::ComparisonType::EqualTo, 1, false},
      {Stage::ComparisonType::LessThan, 1, true},   {Stage::ComparisonType::LessThan, 0, false},
      {Stage::ComparisonType::GreaterThan, -1, true}, {Stage::ComparisonType::GreaterThan, 0, false},
      {static_cast<Stage::ComparisonType>(7), -1, false},
  };
  auto stage = MakeAsset<Stage>("Stage");
  for (const auto& row : rows) {
    stage->Comparison = row.comparison;
    stage->stageLevel = row.stageLevel;
    EXPECT_EQ(stage->IsConditionMet(), row.met) << static_cast<int>(row.comparison) << " " << row.stageLevel;
    // IsGreater ignores the chosen comparison, so it is checked on every row: 0 is greater exactly
    // when the level is negative.
    EXPECT_EQ(stage->IsGreater(), row.stageLevel < 0);
  }
}

}  // namespace
}  // namespace coretest
