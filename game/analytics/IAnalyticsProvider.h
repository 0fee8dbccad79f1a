#pragma once
#include <string>

namespace Solvane::Analytics {

// One analytics service as the facade sees it: the level events, each reported as it happens.
class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;

  virtual void LevelStarted() = 0;
  virtual void LevelCompleted() = 0;
  virtual void LevelFailed(const std::string& failReason) = 0;
  virtual void LevelAbandoned() = 0;
  virtual void LevelStep() = 0;
  virtual void LevelStepSoftFail() = 0;
  virtual void LevelStepReviveUsed() = 0;
  virtual void BoosterUsed(const std::string& boostId) = 0;
};

}  // namespace Solvane::Analytics
