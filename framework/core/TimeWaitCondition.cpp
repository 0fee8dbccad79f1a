/*
 * Measures waiting time by its own polls, so a frame without a poll adds nothing.
 */
#include "framework/core/TimeWaitCondition.h"

#include "engine/core/Time.h"

namespace Solvane {

bool TimeWaitCondition::IsConditionMet() {
  timer += engine::Time::deltaTime();
  return timeToWait <= timer;
}

ENGINE_REGISTER_TYPE(TimeWaitCondition, Condition, PRIVATE_FIELD(timeToWait))

}  // namespace Solvane
