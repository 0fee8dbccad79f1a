#pragma once
#include <string>

#include "engine/data/Registration.h"
#include "framework/core/Condition.h"

namespace Solvane {

// Met when the stored integer under the key (0 when absent) is exactly 0 or exactly 1, as chosen.
class SettingKeyCondition : public Condition {
 public:
  enum class ComparisonType { False = 0, True = 1 };

  bool IsConditionMet() override;

 private:
  ENGINE_DATA_FRIEND(SettingKeyCondition)
  std::string settingKey;
  ComparisonType equalTo = ComparisonType::True;
};

}  // namespace Solvane
