#pragma once
// Reports the level events to the publisher's analytics as mission and power-up events, and
// logs what it sent.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/Json.h"
#include "game/analytics/IAnalyticsProvider.h"
#include "sdk/analytics/MissionArgs.h"
#include "sdk/analytics/MissionStepArgs.h"

namespace Solvane::Analytics {

class MarroAnalyticsIntegration : public IAnalyticsProvider {
 public:
  static constexpr bool DisplayLogs = true;

  std::int64_t LevelId() const;
  std::int64_t StepCount() const;
  // A fresh record of the current mission on every call.
  Sdk::MissionArgs MissionArgs() const;

  void LevelStarted() override;
  void LevelCompleted() override;
  void LevelFailed(const std::string& failReason) override;
  void LevelAbandoned() override;
  void LevelStep() override;
  void LevelStepSoftFail() override;
  void LevelStepReviveUsed() override;
  void BoosterUsed(const std::string& boosterId) override;

  static void LogEvent(std::string_view eventName, const engine::Json& args);

 private:
  engine::Json StepExtraData() const;
  void SendNamedStep(const std::string& stepName, std::string_view logName);
};

}  // namespace Solvane::Analytics
