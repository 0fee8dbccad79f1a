/*
 * Reads the preference store afresh on each poll, so a changed setting counts at the next check.
 */
#include "framework/core/SettingKeyCondition.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Solvane {

bool SettingKeyCondition::IsConditionMet() {
  // The enum's numbers are compared directly and must stay 0 and 1.
  return engine::PlayerPrefs::GetInt(settingKey, 0) == static_cast<int>(equalTo);
}

ENGINE_REGISTER_NESTED_ENUM(SettingKeyCondition, ComparisonType, NAMED("SettingKeyCondition.ComparisonType"),
                            VALUE(False), VALUE(True))

ENGINE_REGISTER_TYPE(SettingKeyCondition, Condition, PRIVATE_FIELD(settingKey), PRIVATE_FIELD(equalTo))

}  // namespace Solvane
