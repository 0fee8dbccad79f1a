#pragma once
// Reports the level events to the general analytics service as named custom events whose
// parameters are all text.
#include <string>

#include "game/analytics/IAnalyticsProvider.h"

class GeneralAnalyticsIntegration : public Solvane::Analytics::IAnalyticsProvider {
 public:
  // Initialises the service's SDK; the game makes one of these per process.
  GeneralAnalyticsIntegration();

  std::string LevelId() const;
  std::string StepCount() const;

  void LevelStarted() override;
  void LevelCompleted() override;
  void LevelFailed(const std::string& failReason) override;
  void LevelAbandoned() override;
  void LevelStep() override;
  void LevelStepSoftFail() override;
  void LevelStepReviveUsed() override;
  void BoosterUsed(const std::string& boosterId) override;

 private:
  void SendWithStep(const std::string& eventName);
};
