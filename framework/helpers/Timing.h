#pragma once
// Callbacks run once after some seconds of game time or some frames, as routines hosted by a
// given behaviour (stopped with it) or by a hidden dispatcher that lives for the whole run;
// and one shared wait object per distinct duration.
#include <functional>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/WaitForSeconds.h"

namespace engine {
class Behaviour;
}

namespace Solvane::Helpers {

class Timing {
 public:
  using Action = std::function<void()>;
  template <class TArg>
  using ArgAction = std::function<void(std::type_identity_t<TArg>)>;

  // On a host: a delay of zero or less runs the callback inside the call, with no routine.
  static engine::RoutineHandle Delay(engine::Behaviour* host, float seconds, Action action);
  template <class TArg>
  static engine::RoutineHandle Delay(engine::Behaviour* host, float seconds, ArgAction<TArg> action, TArg arg) {
    return Delay(host, seconds, Bind<TArg>(std::move(action), std::move(arg)));
  }
  static engine::RoutineHandle DelayFrames(engine::Behaviour* host, int frames, Action action);
  template <class TArg>
  static engine::RoutineHandle DelayFrames(engine::Behaviour* host, int frames, ArgAction<TArg> action, TArg arg) {
    return DelayFrames(host, frames, Bind<TArg>(std::move(action), std::move(arg)));
  }

  // On the dispatcher: always a routine, so a zero delay still waits for a later frame; zero
  // frames run the callback inside the call.
  static engine::RoutineHandle Delay(float seconds, Action action);
  template <class TArg>
  static engine::RoutineHandle Delay(float seconds, ArgAction<TArg> action, TArg arg) {
    return Delay(seconds, Bind<TArg>(std::move(action), std::move(arg)));
  }
  static engine::RoutineHandle DelayFrames(int frames, Action action);
  template <class TArg>
  static engine::RoutineHandle DelayFrames(int frames, ArgAction<TArg> action, TArg arg) {
    return DelayFrames(frames, Bind<TArg>(std::move(action), std::move(arg)));
  }

  // The routines themselves, for the caller to host.
  static engine::Routine DelayCoroutine(float delay, Action action);
  template <class TArg>
  static engine::Routine DelayCoroutine(float delay, ArgAction<TArg> action, TArg arg) {
    return DelayCoroutine(delay, Bind<TArg>(std::move(action), std::move(arg)));
  }
  // The callback follows `frames` one-frame waits.
  static engine::Routine DelayFramesCoroutine(int frames, Action action);
  template <class TArg>
  static engine::Routine DelayFramesCoroutine(int frames, ArgAction<TArg> action, TArg arg) {
    return DelayFramesCoroutine(frames, Bind<TArg>(std::move(action), std::move(arg)));
  }

  // One wait object per exact duration, kept for the run. Thread-safe.
  static const engine::WaitForSeconds& WaitForSecondsCached(float time);
  static size_t CachedWaitCount();


 private:
  class DelayDispatcher;
  ENGINE_DATA_FRIEND(DelayDispatcher)

  // The argument is captured when the call is made; a null callback stays null.
  template <class TArg>
  static Action Bind(ArgAction<TArg> action, TArg arg) {
    if (!action) return {};
    return [action = std::move(action), arg = std::move(arg)]() { action(arg); };
  }
};

}  // namespace Solvane::Helpers
