#pragma once
#include <optional>
#include <string>
#include <utility>

#include "sdk/analytics/MissionArgs.h"

namespace Sdk {

// A finished mission and the reward it gave, if any.
struct MissionCompletedArgs {
  MissionArgs mission;
  std::optional<std::string> reward;

  MissionCompletedArgs(MissionArgs mission, std::optional<std::string> reward)
      : mission(std::move(mission)), reward(std::move(reward)) {}

  engine::Json ToJson() const {
    engine::Json json = mission.ToJson();
    json["reward"] = OptionalToJson(reward);
    return json;
  }
};

}  // namespace Sdk
