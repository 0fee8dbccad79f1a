/*
 * Keeps two clocks that advance together in Tick: one clamped to the current period, one running
 * on across periods until Reset.
 */
#include "framework/helpers/Timer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Solvane {

Timer::Timer(float duration_, bool reset_) : duration(duration_), reset(reset_) { _elapsed = Clamp(0); }

void Timer::SetTotalProgress(float value) {
  totalElapsed = duration * value;
  // With duration 2 and value 1.5, the total becomes 3 and the current period stands at 1.
  _elapsed = Clamp(std::fmod(duration * value, duration));
}

void Timer::Reset() {
  paused = false;
  totalElapsed = 0;
  _elapsed = Clamp(0);
}

void Timer::Finish() {
  paused = true;
  totalElapsed = duration;
  _elapsed = Clamp(duration);
}

bool Timer::Tick() { return Tick(engine::Time::deltaTime()); }

bool Timer::Tick(float deltaTime) {
  if (paused) return false;
  _elapsed = Clamp(_elapsed + deltaTime);
  totalElapsed += deltaTime;
  if (_elapsed < duration) return false;
  if (reset) _elapsed = Clamp(0);
  return true;
}

}  // namespace Solvane
