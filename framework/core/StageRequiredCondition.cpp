/*
 * Applies the chosen strict comparison with the current level on the left. At level 0, a
 * stageLevel of 0 meets only EqualTo, and 3 meets only LessThan.
 */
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
  // Reached only when Comparison holds a number outside the three enumerators; such a condition is
  // not met.
  return false;
}

ENGINE_REGISTER_NESTED_ENUM(StageRequiredCondition, ComparisonType, NAMED("StageRequiredCondition.ComparisonType"),
                            VALUE(GreaterThan), VALUE(LessThan), VALUE(EqualTo))
ENGINE_REGISTER_TYPE(StageRequiredCondition, Condition, FIELD(Comparison), FIELD(stageLevel),
                     PROPERTY(CurrentStageLevel))

}  // namespace Solvane::Collectibles
