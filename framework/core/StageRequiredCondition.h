#pragma once
#include "framework/core/Condition.h"

namespace Solvane::Collectibles {

// Compares the current stage level, which is always 0, with stageLevel.
class StageRequiredCondition : public Condition {
 public:
  enum class ComparisonType { GreaterThan = 0, LessThan = 1, EqualTo = 2 };

  int CurrentStageLevel() const { return 0; }
  bool IsGreater() const { return CurrentStageLevel() > stageLevel; }
  bool IsConditionMet() override;

  ComparisonType Comparison = ComparisonType::GreaterThan;  // "Required Stage Level"
  int stageLevel = 0;
};

}  // namespace Solvane::Collectibles
