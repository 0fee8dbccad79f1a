/*
 * Turns each typed analytics call into a name, a JSON record and extra data, and passes all three
 * to one helper. That helper writes the line to EventLog and keeps the call in a list shared by
 * the whole class. The list is filled whether or not the log is open, so Calls works without a
 * file.
 */
#include "sdk/analytics/PublisherAnalyticsSdk.h"

#include "engine/core/StaticState.h"
#include "sdk/RecentRecords.h"
#include "sdk/analytics/EventLog.h"

namespace Sdk {
namespace {

std::vector<PublisherCall>& Received() {
  static std::vector<PublisherCall> calls;
  return calls;
}

void Record(const std::string& call, engine::Json args, const ExtraData& extraData) {
  // The log line copies args, so it has to be built before the next statement moves args away.
  EventLog::Append({{"sdk", "publisher"}, {"call", call}, {"args", args}, {"extraData", extraData}});
  KeepRecent(Received(), PublisherCall{call, std::move(args), extraData});
}

}  // namespace

void PublisherAnalyticsSdk::MissionStarted(const MissionArgs& args, const ExtraData& extraData) {
  Record("MissionStarted", args.ToJson(), extraData);
}

void PublisherAnalyticsSdk::MissionCompleted(const MissionCompletedArgs& args, const ExtraData& extraData) {
  Record("MissionCompleted", args.ToJson(), extraData);
}

void PublisherAnalyticsSdk::MissionFailed(const MissionFailedArgs& args, const ExtraData& extraData) {
  Record("MissionFailed", args.ToJson(), extraData);
}

void PublisherAnalyticsSdk::MissionStep(const MissionStepArgs& args, const ExtraData& extraData) {
  Record("MissionStep", args.ToJson(), extraData);
}

// This call has no record type, so its object is built by hand. Its keys differ from those of
// MissionArgs: the attempt is stored under "attempt", not "missionAttempt", and there is no
// "isCounter".
void PublisherAnalyticsSdk::MissionAbandoned(const std::string& missionType, const std::string& missionName,
                                             int missionId, std::optional<int> userScore, std::optional<int> attempt,
                                             const ExtraData& extraData) {
  engine::Json args = {{"missionType", missionType},
                       {"missionName", missionName},
                       {"missionId", missionId},
                       {"userScore", OptionalToJson(userScore)},
                       {"attempt", OptionalToJson(attempt)}};
  Record("MissionAbandoned", std::move(args), extraData);
}

void PublisherAnalyticsSdk::PowerUpUsed(const PowerUpUsedArgs& args, const ExtraData& extraData) {
  Record("PowerUpUsed", args.ToJson(), extraData);
}

const std::vector<PublisherCall>& PublisherAnalyticsSdk::Calls() { return Received(); }

// Empties only the list in memory; lines already written to the event log stay there.
void PublisherAnalyticsSdk::ResetForTests() { Received().clear(); }

ENGINE_STATIC_RESET(PublisherAnalyticsSdk, &PublisherAnalyticsSdk::ResetForTests)

}  // namespace Sdk
