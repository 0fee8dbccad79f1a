#pragma once
#include "engine/data/Registration.h"
#include "framework/core/Condition.h"

namespace Solvane {

// Each poll adds one scaled frame time; met once the sum reaches timeToWait. Poll once per frame.
class TimeWaitCondition : public Condition {
 public:
  bool IsConditionMet() override;
  // Counts from 0 again; Initialize does not.
  void Cleanup() override { timer = 0; }

 private:
  ENGINE_DATA_FRIEND(TimeWaitCondition)
  float timeToWait = 5;  // "Wait time in seconds"
  float timer = 0;
};

}  // namespace Solvane
