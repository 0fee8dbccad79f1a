/*
 * Builds the JSON object that the completed, failed and step records take and extend with their
 * own keys, so a key added here shows up in theirs too.
 */
#include "sdk/analytics/MissionArgs.h"

namespace Sdk {

engine::Json MissionArgs::ToJson() const {
  return {{"missionType", missionType},
          {"missionName", missionName},
          {"missionId", missionId},
          {"missionAttempt", OptionalToJson(missionAttempt)},
          {"userScore", OptionalToJson(userScore)},
          {"isCounter", isCounter}};
}

engine::Json OptionalToJson(const std::optional<int>& value) { return value ? engine::Json(*value) : engine::Json(); }

engine::Json OptionalToJson(const std::optional<std::string>& value) {
  return value ? engine::Json(*value) : engine::Json();
}

}  // namespace Sdk
