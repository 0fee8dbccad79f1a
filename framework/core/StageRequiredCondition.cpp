#include "framework/core/StageRequiredCondition.h"

#include "engine/data/Registration.h"

namespace Solvane::Collectibles {

bool StageRequiredCondition::IsConditionMet() {
  switch (Comparison) {
    case ComparisonType::GreaterThan:
      return CurrentStageLevel() > stageLevel;
    case ComparisonType::LessThan:
      return CurrentStageLevel() < stageLevel;
    case ComparisonType::EqualTo:
      return CurrentStageLevel() == stageLevel;
  }
  return false;
}

ENGINE_REGISTRATION(StageRequiredCondition) {
  engine::RegisterEnum<StageRequiredCondition::ComparisonType>("StageRequiredCondition.ComparisonType")
      .Value("GreaterThan", StageRequiredCondition::ComparisonType::GreaterThan)
      .Value("LessThan", StageRequiredCondition::ComparisonType::LessThan)
      .Value("EqualTo", StageRequiredCondition::ComparisonType::EqualTo);
  engine::Register<StageRequiredCondition, Condition>("StageRequiredCondition")
      .Field("Comparison", &StageRequiredCondition::Comparison)
      .Field("stageLevel", &StageRequiredCondition::stageLevel);
}

}  // namespace Solvane::Collectibles
