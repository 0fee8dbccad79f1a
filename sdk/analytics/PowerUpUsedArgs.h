#pragma once
#include <string>

#include "engine/data/Json.h"

namespace Sdk {

// A power-up spent inside a mission; this record carries the mission id as text.
struct PowerUpUsedArgs {
  std::string missionId;
  std::string missionType;
  int missionAttempt = 0;
  std::string powerUpName;
  std::string missionName;

  engine::Json ToJson() const {
    return {{"missionId", missionId},
            {"missionType", missionType},
            {"missionAttempt", missionAttempt},
            {"powerUpName", powerUpName},
            {"missionName", missionName}};
  }
};

}  // namespace Sdk
