/*
 * Sends each custom event two ways: into an in-memory list that Events exposes, and as a JSON line
 * to EventLog. The list fills even while the log is closed. Initialize is only counted and logged,
 * and CustomEvent does not require it first.
 */
#include "sdk/analytics/GeneralAnalyticsSdk.h"

#include "engine/core/StaticState.h"
#include "sdk/RecentRecords.h"
#include "sdk/analytics/EventLog.h"

namespace Sdk {
namespace {

struct State {
  int initializeCount = 0;
  std::vector<CustomEventRecord> events;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void GeneralAnalyticsSdk::Initialize() {
  ++Current().initializeCount;
  EventLog::Append({{"sdk", "general"}, {"call", "Initialize"}});
}

void GeneralAnalyticsSdk::CustomEvent(const std::string& name, const EventParameters& parameters) {
  KeepRecent(Current().events, CustomEventRecord{name, parameters});
  // Starting from an object makes an event without parameters log {} instead of null. A repeated
  // key keeps its last value here, while the record keeps both pairs.
  engine::Json params = engine::Json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  EventLog::Append({{"sdk", "general"}, {"call", "CustomEvent"}, {"name", name}, {"parameters", params}});
}

int GeneralAnalyticsSdk::InitializeCount() { return Current().initializeCount; }

const std::vector<CustomEventRecord>& GeneralAnalyticsSdk::Events() { return Current().events; }

void GeneralAnalyticsSdk::ResetForTests() { Current() = State(); }

ENGINE_STATIC_RESET(GeneralAnalyticsSdk, &GeneralAnalyticsSdk::ResetForTests)

}  // namespace Sdk
