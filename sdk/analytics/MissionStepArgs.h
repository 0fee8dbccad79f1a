#pragma once
#include <optional>
#include <string>
#include <utility>

#include "sdk/analytics/MissionArgs.h"

namespace Sdk {

// One step inside a mission, optionally named, with the reward it gave, if any.
struct MissionStepArgs {
  MissionArgs mission;
  std::optional<std::string> reward;
  std::optional<std::string> stepName;

  MissionStepArgs(MissionArgs mission, std::optional<std::string> reward, std::optional<std::string> stepName = {})
      : mission(std::move(mission)), reward(std::move(reward)), stepName(std::move(stepName)) {}

  engine::Json ToJson() const {
    engine::Json json = mission.ToJson();
    json["reward"] = OptionalToJson(reward);
    json["stepName"] = OptionalToJson(stepName);
    return json;
  }
};

}  // namespace Sdk
