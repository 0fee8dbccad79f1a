/*
 * Advances the frame clock, limiting and scaling one step and adding it to totals held in double,
 * which keep small steps exact for longer.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double unscaledDelta) {
  double unscaled = std::clamp(unscaledDelta, 0.0, static_cast<double>(maximumDeltaTime));
  // Limited again after scaling: 0.1 at scale 5 gives 0.5, cut to 1/3.
  double scaled = std::min(unscaled * timeScale_, static_cast<double>(maximumDeltaTime));
  unscaledDeltaTime_ = static_cast<float>(unscaled);
  deltaTime_ = static_cast<float>(scaled);
  unscaledTime_ += unscaled;
  time_ += scaled;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
}

}  // namespace engine
