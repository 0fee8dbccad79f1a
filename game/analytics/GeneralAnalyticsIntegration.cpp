/*
 * Turns level events into custom events of the general analytics SDK. The constructor starts the
 * SDK, so an instance has to exist before the first event goes out. Each event reads the level
 * number, and where needed the step count, from the Analytics facade at the moment of the call.
 * Nothing is stored here, so an event reported after the facade has moved on carries the new
 * level's number.
 */
#include "game/analytics/GeneralAnalyticsIntegration.h"

#include "game/analytics/Analytics.h"
#include "sdk/analytics/GeneralAnalyticsSdk.h"

using Solvane::Analytics::Analytics;

GeneralAnalyticsIntegration::GeneralAnalyticsIntegration() { Sdk::GeneralAnalyticsSdk::Initialize(); }

std::string GeneralAnalyticsIntegration::LevelId() const { return std::to_string(Analytics::LevelId()); }

std::string GeneralAnalyticsIntegration::StepCount() const { return std::to_string(Analytics::StepCount()); }

void GeneralAnalyticsIntegration::LevelStarted() {
  Sdk::GeneralAnalyticsSdk::CustomEvent("level_started", {{"level_id", LevelId()}});
}

void GeneralAnalyticsIntegration::LevelCompleted() {
  Sdk::GeneralAnalyticsSdk::CustomEvent("level_completed", {{"level_id", LevelId()}});
}

void GeneralAnalyticsIntegration::LevelFailed(const std::string& failReason) {
  Sdk::GeneralAnalyticsSdk::CustomEvent(
      "level_failed", {{"level_id", LevelId()}, {"step_count", StepCount()}, {"fail_reason", failReason}});
}

void GeneralAnalyticsIntegration::LevelAbandoned() { SendWithStep("level_abandoned"); }

void GeneralAnalyticsIntegration::LevelStep() { SendWithStep("level_step"); }

void GeneralAnalyticsIntegration::LevelStepSoftFail() { SendWithStep("level_step_soft_fail"); }

void GeneralAnalyticsIntegration::LevelStepReviveUsed() { SendWithStep("level_step_revive_used"); }

// The booster id is sent under the key powerup_id, although the event itself is named
// booster_used.
void GeneralAnalyticsIntegration::BoosterUsed(const std::string& boosterId) {
  Sdk::GeneralAnalyticsSdk::CustomEvent(
      "booster_used", {{"level_id", LevelId()}, {"step_count", StepCount()}, {"powerup_id", boosterId}});
}

// Shared by the events that carry the level and step alone: level 7 at step count 12 sends
// level_id "7" and step_count "12".
void GeneralAnalyticsIntegration::SendWithStep(const std::string& eventName) {
  Sdk::GeneralAnalyticsSdk::CustomEvent(eventName, {{"level_id", LevelId()}, {"step_count", StepCount()}});
}
