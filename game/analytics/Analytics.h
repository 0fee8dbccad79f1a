#pragma once
// The one place the game reports level progress through: every event goes to each registered
// provider in registration order. It also counts attempts per level number in the preference
// store and gives providers the current level and step numbers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/IAnalyticsProvider.h"

namespace Solvane::Analytics {

class Analytics {
 public:
  // Level numbers are index + 1, so they run one past the largest int.
  using NumberProvider = std::function<std::int64_t()>;

  Analytics() = delete;

  // The same object is kept once; a null provider is ignored.
  static void RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider);
  static void UnregisterProvider(const std::shared_ptr<IAnalyticsProvider>& provider);
  static const std::vector<std::shared_ptr<IAnalyticsProvider>>& Providers();

  // Until set, both numbers are 1. Each read calls the function again.
  static void SetLevelIdProvider(NumberProvider provider);
  static void SetStepCountProvider(NumberProvider provider);
  static std::int64_t LevelId();
  static std::int64_t StepCount();

  // The stored number of starts of that level number; 0 when it was never started.
  static int GetLevelAttempt(std::int64_t levelId);

  // Counts and flushes the attempt before any provider hears of the start.
  static void LevelStarted();
  static void LevelCompleted();
  static void LevelFailed(const std::string& failReason);
  static void LevelAbandoned();
  static void LevelStep();
  static void LevelStepSoftFail();
  static void LevelStepReviveUsed();
  static void BoosterUsed(const std::string& boostId);

  static std::string AttemptKey(std::int64_t levelId);
  static void ResetForTests();

 private:
  static void SaveLevelAttempt(int attempt);
  static void FanOut(const std::function<void(IAnalyticsProvider&)>& call);
};

}  // namespace Solvane::Analytics
