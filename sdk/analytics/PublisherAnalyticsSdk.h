#pragma once
// Stand-in for the analytics part of the publisher's SDK: mission and power-up events with the
// SDK's own records and optional extra data. It keeps what it received for tests and writes it
// to the event log.
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/ExtraData.h"
#include "sdk/analytics/MissionArgs.h"
#include "sdk/analytics/MissionCompletedArgs.h"
#include "sdk/analytics/MissionFailedArgs.h"
#include "sdk/analytics/MissionStepArgs.h"
#include "sdk/analytics/PowerUpUsedArgs.h"
#include "sdk/analytics/PublisherCall.h"

namespace Sdk {

class PublisherAnalyticsSdk {
 public:
  PublisherAnalyticsSdk() = delete;

  static void MissionStarted(const MissionArgs& args, const ExtraData& extraData = nullptr);
  static void MissionCompleted(const MissionCompletedArgs& args, const ExtraData& extraData = nullptr);
  static void MissionFailed(const MissionFailedArgs& args, const ExtraData& extraData = nullptr);
  static void MissionStep(const MissionStepArgs& args, const ExtraData& extraData = nullptr);
  static void MissionAbandoned(const std::string& missionType, const std::string& missionName, int missionId,
                               std::optional<int> userScore, std::optional<int> attempt,
                               const ExtraData& extraData = nullptr);
  static void PowerUpUsed(const PowerUpUsedArgs& args, const ExtraData& extraData = nullptr);

  // The recent calls, oldest first (see RecentRecords.h).
  static const std::vector<PublisherCall>& Calls();
  static void ResetForTests();
};

}  // namespace Sdk
