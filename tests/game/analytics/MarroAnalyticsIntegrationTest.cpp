/*
 * Checks both outputs of MarroAnalyticsIntegration: the call the publisher SDK receives and the
 * line written to the log. Tests set the level and step members, report an event through the
 * Analytics facade, then compare the recorded call and the logged JSON, which for some events
 * differ on purpose. The helpers for reading them insist on exactly one call and one line, so a
 * test that needs earlier starts must clear the SDK and the log before the event it examines.
 * Attempt counts live in the preferences and survive that clearing.
 */
#include "game/analytics/MarroAnalyticsIntegration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "AnalyticsTest.h"
#include "engine/log/Log.h"

namespace analyticstest {
namespace {

using engine::Json;
using Solvane::Analytics::Analytics;
using Solvane::Analytics::MarroAnalyticsIntegration;

// The trailing space belongs to the tag; OnlyLogLine cuts off exactly this length to reach the
// event name.
constexpr const char* LogTag = "[Marro Event Log]: ";

class MarroAnalyticsIntegrationTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    // The functions read the members at each event, so a test may change level_ or step_ after
    // set-up.
    Analytics::SetLevelIdProvider([this] { return level_; });
    Analytics::SetStepCountProvider([this] { return step_; });
    Analytics::RegisterProvider(std::make_shared<MarroAnalyticsIntegration>());
  }

  // The one call the SDK received for the event just reported.
  const Sdk::PublisherCall& OnlyCall() const {
    // Throws instead of using an assertion, since gtest's fatal assertions cannot be used in a
    // function that returns a value.
    const auto& calls = Sdk::PublisherAnalyticsSdk::Calls();
    if (calls.size() != 1) throw std::logic_error("expected one call, got " + std::to_string(calls.size()));
    return calls[0];
  }

  // The name and the JSON object of the one log line written.
  std::pair<std::string, Json> OnlyLogLine() const {
    auto lines = log_.Messages(engine::LogLevel::Info);
    if (lines.size() != 1 || lines[0].rfind(LogTag, 0) != 0) throw std::logic_error("expected one event log line");
    const std::string rest = lines[0].substr(std::string(LogTag).size());
    // The first " - " ends the name. In "MissionStarted - {...}" it is found at 14, so the JSON
    // begins at 17.
    const auto split = rest.find(" - ");
    return {rest.substr(0, split), Json::parse(rest.substr(split + 3))};
  }

  // Builds the expected record through the SDK's own ToJson, so the comparison covers every field,
  // including those left unset.
  static Json Mission(int level, std::optional<int> attempt) {
    Sdk::MissionArgs args;
    args.missionType = "main";
    args.missionName = "main_" + std::to_string(level);
    args.missionId = level;
    args.missionAttempt = attempt;
    return args.ToJson();
  }

  // Wider than int, so a test can set a level number beyond the int range.
  std::int64_t level_ = 1;
  std::int64_t step_ = 1;
  engine::LogCapture log_;
};

TEST_F(MarroAnalyticsIntegrationTest, TheFirstStartOfALevelReportsAttemptOneAndLogsTheSameRecord) {
  Analytics::LevelStarted();
  const auto& call = OnlyCall();
  EXPECT_EQ(call.call, "MissionStarted");
  // Level 1, attempt 1: the facade counts the start before the provider reads the attempt, so a
  // first start never reports 0.
  EXPECT_EQ(call.args, Mission(1, 1));
  EXPECT_TRUE(call.extraData.is_null());
  EXPECT_EQ(OnlyLogLine(), std::make_pair(std::string("MissionStarted"), Mission(1, 1)));
}

// The level number after the largest index does not fit the publisher's int mission id: the
// id stops at the largest int while the name and the attempt count keep the true number.
TEST_F(MarroAnalyticsIntegrationTest, ALevelNumberPastTheLargestIntKeepsItsNameAndAttempt) {
  // One more than the largest 32-bit int, 2147483647.
  level_ = 2147483648LL;
  Analytics::LevelStarted();
  const auto& call = OnlyCall();
  EXPECT_EQ(call.args["missionName"], "main_2147483648");
  EXPECT_EQ(call.args["missionId"], 2147483647);
  EXPECT_EQ(call.args["missionAttempt"], 1);
  // The preference key is built from the full number too, not from the capped id.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mission_2147483648_attempt", 0), 1);
}

TEST_F(MarroAnalyticsIntegrationTest, ASolvedSubLevelIsAnUnnamedStepWithTheStepCountAsANumber) {
  level_ = 4;
  step_ = 2;
  Analytics::LevelStep();
  const auto& call = OnlyCall();
  EXPECT_EQ(call.call, "MissionStep");
  EXPECT_EQ(call.args["missionName"], "main_4");
  EXPECT_EQ(call.args["missionId"], 4);
  EXPECT_EQ(call.args["missionType"], "main");
  EXPECT_TRUE(call.args["stepName"].is_null());
  const Json extra = Json::parse(R"({"additionalData": {"step_count": 2}})");
  EXPECT_EQ(call.extraData, extra);
  const auto [name, logged] = OnlyLogLine();
  EXPECT_EQ(name, "MissionStep");
  // A plain step logs an array of the record and the extra data, unlike the named steps, which log
  // the record alone.
  EXPECT_EQ(logged, Json::array({call.args, extra}));
}

TEST_F(MarroAnalyticsIntegrationTest, TheReviveOfferAndTheReviveAreNamedStepsLoggedAsTheRecordAlone) {
  level_ = 2;
  struct Case {
    void (*report)();
    std::string stepName;
    std::string logName;
  };
  for (const Case& c : {Case{&Analytics::LevelStepSoftFail, "soft_fail", "MissionStepSoftFail"},
                        Case{&Analytics::LevelStepReviveUsed, "revive", "MissionStepRevive"}}) {
    // Both are cleared for each case, because OnlyCall and OnlyLogLine throw when a second entry
    // is present.
    Sdk::PublisherAnalyticsSdk::ResetForTests();
    log_.Clear();
    c.report();
    const auto& call = OnlyCall();
    EXPECT_EQ(call.call, "MissionStep");
    EXPECT_EQ(call.args["stepName"], c.stepName);
    EXPECT_EQ(call.args["missionName"], "main_2");
    // step_ is left at its initial 1 here, and the count travels in the extra data even though the
    // log line omits it.
    EXPECT_EQ(call.extraData, Json::parse(R"({"additionalData": {"step_count": 1}})"));
    EXPECT_EQ(OnlyLogLine(), std::make_pair(c.logName, call.args));
  }
}

TEST_F(MarroAnalyticsIntegrationTest, ALostLevelSendsTheReasonWhileItsLogLineShowsAPlainMission) {
  level_ = 5;
  Analytics::LevelFailed("standard");
  const auto& call = OnlyCall();
  EXPECT_EQ(call.call, "MissionFailed");
  EXPECT_EQ(call.args["failReason"], "standard");
  EXPECT_EQ(call.args["missionName"], "main_5");
  // No start was reported, so the stored attempt is 0. The logged record has no failReason, while
  // the call above does.
  EXPECT_EQ(OnlyLogLine(), std::make_pair(std::string("MissionFailed"), Mission(5, 0)));
}

TEST_F(MarroAnalyticsIntegrationTest, ACompletedLevelCarriesNoRewardAndTheStoredAttempt) {
  level_ = 3;
  Analytics::LevelStarted();
  Analytics::LevelStarted();
  // Removes the two starts' calls but not their stored count, which is why the completion reports
  // attempt 2.
  Sdk::PublisherAnalyticsSdk::ResetForTests();
  log_.Clear();
  Analytics::LevelCompleted();
  const auto& call = OnlyCall();
  EXPECT_EQ(call.call, "MissionCompleted");
  EXPECT_EQ(call.args["missionAttempt"], 2);
  EXPECT_TRUE(call.args["reward"].is_null());
  EXPECT_EQ(OnlyLogLine(), std::make_pair(std::string("MissionCompleted"), Mission(3, 2)));
}

TEST_F(MarroAnalyticsIntegrationTest, ARestartSendsScoreZeroAndNoAttemptThoughTheLogShowsTheStoredOne) {
  Analytics::LevelStarted();
  Sdk::PublisherAnalyticsSdk::ResetForTests();
  log_.Clear();
  Analytics::LevelAbandoned();
  const auto& call = OnlyCall();
  EXPECT_EQ(call.call, "MissionAbandoned");
  // The call holds a null under "attempt", while the log line has the stored 1 under the mission
  // record's own field.
  EXPECT_EQ(call.args, Json::parse(R"({"missionType": "main", "missionName": "main_1", "missionId": 1,
                                       "userScore": 0, "attempt": null})"));
  EXPECT_EQ(OnlyLogLine(), std::make_pair(std::string("MissionAbandoned"), Mission(1, 1)));
}

TEST_F(MarroAnalyticsIntegrationTest, TheHintBoosterIsAPowerUpWithTheMissionIdAsText) {
  level_ = 3;
  Analytics::LevelStarted();
  Sdk::PublisherAnalyticsSdk::ResetForTests();
  log_.Clear();
  Analytics::BoosterUsed("hint_booster");
  const auto& call = OnlyCall();
  EXPECT_EQ(call.call, "PowerUpUsed");
  // The id is the string "3" here, where the mission events send a number; Json equality tells the
  // two apart.
  EXPECT_EQ(call.args, Json::parse(R"({"missionId": "3", "missionType": "main", "missionAttempt": 1,
                                       "powerUpName": "hint_booster", "missionName": "main_3"})"));
  EXPECT_EQ(OnlyLogLine(), std::make_pair(std::string("PowerUpUsed"), call.args));
}

TEST_F(MarroAnalyticsIntegrationTest, LogEventWritesTheNameAndIndentedJsonAtInformationLevel) {
  MarroAnalyticsIntegration::LogEvent("Custom", Json{{"a", 1}});
  // The JSON is indented by two spaces over several lines, so the whole text is compared, line
  // breaks included.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "[Marro Event Log]: Custom - {\n  \"a\": 1\n}"));
}

}  // namespace
}  // namespace analyticstest
