#pragma once
// Routines hosted by behaviours. The first step runs inside Start; later steps run in the
// frame's routine phase (end-of-frame waits at the end of the frame). A routine stops when its
// host's object is deactivated or the host destroyed, not when only the host is disabled.
#include <cstddef>

#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"

namespace engine {

class Behaviour;

class Routines {
 public:
  // Refused, with an error naming the object, when the host is missing, destroyed or inactive.
  static RoutineHandle Start(Behaviour* host, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(const Behaviour* host);
  static bool IsRunning(RoutineHandle handle);
  static size_t RunningCount(const Behaviour* host);
  static size_t RunningCount();

  // Frame loop entry points.
  static void RunDue();
  static void RunEndOfFrame();
  static void Shutdown();
  static void EnsureInstalled();
};

}  // namespace engine
