#pragma once
// The publisher SDK's mission record; the other mission records are made from it.
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace Sdk {

struct MissionArgs {
  std::string missionType;
  std::string missionName;
  int missionId = 0;
  std::optional<int> missionAttempt;
  std::optional<int> userScore;
  bool isCounter = false;

  engine::Json ToJson() const;
};

// An absent optional is written as null, so a record always shows every field.
engine::Json OptionalToJson(const std::optional<int>& value);
engine::Json OptionalToJson(const std::optional<std::string>& value);

}  // namespace Sdk
