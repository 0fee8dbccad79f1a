#include "game/analytics/GeneralAnalyticsIntegration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AnalyticsTest.h"

namespace analyticstest {
namespace {

using Solvane::Analytics::Analytics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using Parameters = Sdk::EventParameters;

class GeneralAnalyticsIntegrationTest : public AnalyticsTest {
 protected:
  // The base reset comes first, as it would wipe functions installed before it. Level 4 and step 2
  // differ from each other and from the default 1, so a swapped or missing number shows.
  void SetUp() override {
    AnalyticsTest::SetUp();
    Analytics::SetLevelIdProvider([] { return 4; });
    Analytics::SetStepCountProvider([] { return 2; });
  }
};

// The constructor does the initialising and does not guard against repeats, so two objects make
// the count 2.
TEST_F(GeneralAnalyticsIntegrationTest, EachObjectInitialisesTheServiceOnceAndSendsNothingThen) {
  GeneralAnalyticsIntegration provider;
  EXPECT_EQ(Sdk::GeneralAnalyticsSdk::InitializeCount(), 1);
  GeneralAnalyticsIntegration another;
  EXPECT_EQ(Sdk::GeneralAnalyticsSdk::InitializeCount(), 2);
  EXPECT_THAT(Sdk::GeneralAnalyticsSdk::Events(), IsEmpty());
}

TEST_F(GeneralAnalyticsIntegrationTest, EveryEventIsANamedCustomEventWithTextParametersInOrder) {
  Analytics::RegisterProvider(std::make_shared<GeneralAnalyticsIntegration>());
  struct Case {
    std::function<void()> report;
    std::string name;
    Parameters parameters;
  };
  // Starts and completions carry the level alone; the other events add the step count, and a
  // reason or booster id comes last.
  const std::vector<Case> cases = {
      {[] { Analytics::LevelStarted(); }, "level_started", {{"level_id", "4"}}},
      {[] { Analytics::LevelCompleted(); }, "level_completed", {{"level_id", "4"}}},
      {[] { Analytics::LevelFailed("standard"); },
       "level_failed",
       {{"level_id", "4"}, {"step_count", "2"}, {"fail_reason", "standard"}}},
      {[] { Analytics::LevelAbandoned(); }, "level_abandoned", {{"level_id", "4"}, {"step_count", "2"}}},
      {[] { Analytics::LevelStep(); }, "level_step", {{"level_id", "4"}, {"step_count", "2"}}},
      {[] { Analytics::LevelStepSoftFail(); }, "level_step_soft_fail", {{"level_id", "4"}, {"step_count", "2"}}},
      {[] { Analytics::LevelStepReviveUsed(); }, "level_step_revive_used", {{"level_id", "4"}, {"step_count", "2"}}},
      {[] { Analytics::BoosterUsed("hint_booster"); },
       "booster_used",
       {{"level_id", "4"}, {"step_count", "2"}, {"powerup_id", "hint_booster"}}},
  };
  for (const auto& c : cases) {
    // Drops the previous case's event, so the list must hold exactly one afterwards.
    Sdk::GeneralAnalyticsSdk::ResetForTests();
    c.report();
    ASSERT_EQ(Sdk::GeneralAnalyticsSdk::Events().size(), 1u) << c.name;
    EXPECT_EQ(Sdk::GeneralAnalyticsSdk::Events()[0].name, c.name);
    EXPECT_EQ(Sdk::GeneralAnalyticsSdk::Events()[0].parameters, c.parameters) << c.name;
  }
}

TEST_F(GeneralAnalyticsIntegrationTest, ParametersCarryTheNumbersOfTheMomentOfTheEvent) {
  int step = 1;
  Analytics::SetStepCountProvider([&] { return step; });
  GeneralAnalyticsIntegration provider;
  // Called directly, not through the facade, the provider still reads its numbers there at each
  // call: the second event carries step 3.
  provider.LevelStep();
  step = 3;
  provider.LevelStep();
  ASSERT_EQ(Sdk::GeneralAnalyticsSdk::Events().size(), 2u);
  EXPECT_THAT(Sdk::GeneralAnalyticsSdk::Events()[1].parameters, ElementsAre(Pair("level_id", "4"), Pair("step_count", "3")));
}

}  // namespace
}  // namespace analyticstest
