#pragma once
#include <string>

namespace Sdk {

// One show request as the stand-in received it, and its answer.
struct RewardedVideoRequest {
  std::string placement;
  bool hasRewardCallback = false;
  bool hasCloseCallback = false;
  bool hasRewardDescription = false;
  bool hasExtraData = false;
  bool shown = false;
};

}  // namespace Sdk
