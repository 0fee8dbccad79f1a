#pragma once
#include <string>
#include <utility>

#include "sdk/analytics/MissionArgs.h"

namespace Sdk {

// A lost mission and why it was lost.
struct MissionFailedArgs {
  MissionArgs mission;
  std::string failReason;

  MissionFailedArgs(MissionArgs mission, std::string failReason)
      : mission(std::move(mission)), failReason(std::move(failReason)) {}

  engine::Json ToJson() const {
    engine::Json json = mission.ToJson();
    json["failReason"] = failReason;
    return json;
  }
};

}  // namespace Sdk
