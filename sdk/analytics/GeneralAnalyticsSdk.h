#pragma once
// Stand-in for the general analytics service's SDK: an initialisation and named custom events
// with text parameters. It keeps what it received for tests and writes it to the event log.
#include <string>
#include <vector>

#include "sdk/analytics/CustomEventRecord.h"
#include "sdk/analytics/EventParameters.h"

namespace Sdk {

class GeneralAnalyticsSdk {
 public:
  GeneralAnalyticsSdk() = delete;

  static void Initialize();
  static void CustomEvent(const std::string& name, const EventParameters& parameters);

  static int InitializeCount();
  // The recent events, oldest first (see RecentRecords.h).
  static const std::vector<CustomEventRecord>& Events();
  static void ResetForTests();
};

}  // namespace Sdk
