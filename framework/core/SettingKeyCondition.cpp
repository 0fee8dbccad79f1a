#include "framework/core/SettingKeyCondition.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Solvane {

bool SettingKeyCondition::IsConditionMet() {
  return engine::PlayerPrefs::GetInt(settingKey, 0) == static_cast<int>(equalTo);
}

ENGINE_REGISTRATION(SettingKeyConditionComparison) {
  engine::RegisterEnum<SettingKeyCondition::ComparisonType>("SettingKeyCondition.ComparisonType")
      .Value("False", SettingKeyCondition::ComparisonType::False)
      .Value("True", SettingKeyCondition::ComparisonType::True);
}

ENGINE_REGISTER_TYPE(SettingKeyCondition, Condition, FIELD(settingKey), FIELD(equalTo))

}  // namespace Solvane
