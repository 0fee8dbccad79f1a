/*
 * Translates level events into the publisher SDK's mission, step and power-up calls. A report
 * starts from MissionArgs, which reads the Analytics facade anew, goes to the SDK, and is then
 * written by LogEvent, so a log line follows its SDK call. Step events also carry the step count
 * as extra data. No mission state is kept here, so what is sent depends on the facade's level,
 * attempt and step count at the time of the call.
 */
#include "game/analytics/MarroAnalyticsIntegration.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "game/analytics/Analytics.h"
#include "sdk/analytics/PublisherAnalyticsSdk.h"

namespace Solvane::Analytics {

using Sdk::PublisherAnalyticsSdk;

std::int64_t MarroAnalyticsIntegration::LevelId() const { return Analytics::LevelId(); }

std::int64_t MarroAnalyticsIntegration::StepCount() const { return Analytics::StepCount(); }

// The publisher's mission id is an int: the one level number past it is sent as the largest
// int, while the mission name and the attempt key keep the true number.
Sdk::MissionArgs MarroAnalyticsIntegration::MissionArgs() const {
  Sdk::MissionArgs args;
  // Level 2147483648 gives id 2147483647 here and the name main_2147483648 below. The clamp comes
  // before the cast, since narrowing first would lose the number being compared.
  args.missionId = static_cast<int>(std::min<std::int64_t>(LevelId(), std::numeric_limits<int>::max()));
  args.missionType = "main";
  args.missionName = fmt::format("main_{}", LevelId());
  args.missionAttempt = Analytics::GetLevelAttempt(LevelId());
  return args;
}

engine::Json MarroAnalyticsIntegration::StepExtraData() const {
  // Nested on purpose: at step count 12 this is {"additionalData": {"step_count": 12}}.
  return {{"additionalData", {{"step_count", StepCount()}}}};
}

void MarroAnalyticsIntegration::LevelStarted() {
  // One record serves both the SDK call and the log, so the two cannot differ.
  const Sdk::MissionArgs mission = MissionArgs();
  PublisherAnalyticsSdk::MissionStarted(mission);
  LogEvent("MissionStarted", mission.ToJson());
}

void MarroAnalyticsIntegration::LevelCompleted() {
  PublisherAnalyticsSdk::MissionCompleted(Sdk::MissionCompletedArgs(MissionArgs(), std::nullopt));
  LogEvent("MissionCompleted", MissionArgs().ToJson());
}

void MarroAnalyticsIntegration::LevelFailed(const std::string& failReason) {
  PublisherAnalyticsSdk::MissionFailed(Sdk::MissionFailedArgs(MissionArgs(), failReason));
  LogEvent("MissionFailed", MissionArgs().ToJson());
}

// The abandon call takes no attempt, though the logged record shows the stored one.
void MarroAnalyticsIntegration::LevelAbandoned() {
  const Sdk::MissionArgs mission = MissionArgs();
  PublisherAnalyticsSdk::MissionAbandoned(mission.missionType, mission.missionName, mission.missionId, 0,
                                          std::nullopt);
  LogEvent("MissionAbandoned", mission.ToJson());
}

void MarroAnalyticsIntegration::LevelStep() {
  const Sdk::MissionStepArgs step(MissionArgs(), std::nullopt);
  const engine::Json extra = StepExtraData();
  PublisherAnalyticsSdk::MissionStep(step, extra);
  // Logged as an array of two, because the extra data is a separate argument of the SDK call and
  // not part of the step record.
  LogEvent("MissionStep", engine::Json::array({step.ToJson(), extra}));
}

void MarroAnalyticsIntegration::LevelStepSoftFail() { SendNamedStep("soft_fail", "MissionStepSoftFail"); }

void MarroAnalyticsIntegration::LevelStepReviveUsed() { SendNamedStep("revive", "MissionStepRevive"); }

void MarroAnalyticsIntegration::BoosterUsed(const std::string& boosterId) {
  const Sdk::MissionArgs mission = MissionArgs();
  Sdk::PowerUpUsedArgs powerUp;
  powerUp.missionName = mission.missionName;
  // Taken from LevelId rather than from mission.missionId, so the text keeps the full number where
  // the int id is clamped.
  powerUp.missionId = std::to_string(LevelId());
  powerUp.missionType = mission.missionType;
  powerUp.missionAttempt = mission.missionAttempt.value();
  powerUp.powerUpName = boosterId;
  PublisherAnalyticsSdk::PowerUpUsed(powerUp);
  LogEvent("PowerUpUsed", powerUp.ToJson());
}

// stepName goes to the SDK and logName only to the log. The step count is sent as in LevelStep,
// but the log line leaves it out.
void MarroAnalyticsIntegration::SendNamedStep(const std::string& stepName, std::string_view logName) {
  const Sdk::MissionStepArgs step(MissionArgs(), std::nullopt, stepName);
  PublisherAnalyticsSdk::MissionStep(step, StepExtraData());
  LogEvent(logName, step.ToJson());
}

void MarroAnalyticsIntegration::LogEvent(std::string_view eventName, const engine::Json& args) {
  if (!DisplayLogs) return;
  // A booster id can reach this dump. With the replace handler, bytes that are not valid UTF-8
  // become replacement characters, where the default handler would throw.
  engine::Log::Info(fmt::format("[Marro Event Log]: {} - {}", eventName,
                                args.dump(2, ' ', false, engine::Json::error_handler_t::replace)));
}

}  // namespace Solvane::Analytics
