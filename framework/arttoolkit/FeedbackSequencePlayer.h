#pragma once
// Plays an authored sequence of timed feedback steps (tweens of targets, sounds, particles,
// haptics) on the engine's tweens. Its total duration is the latest end of any step, which is
// how long callers wait for it, e.g. before hiding a screen that animates out.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/TweenHandle.h"
#include "framework/arttoolkit/FeedbackStep.h"

namespace Solvane::ArtToolkit {

class FeedbackSequencePlayer : public engine::Behaviour {
 public:
  // In the order they start when their delays are equal.
  std::vector<std::shared_ptr<FeedbackStep>> steps;

  // Starts every step from the beginning; a sequence still playing is stopped first.
  void Play();
  // Stops every step where it is.
  void Stop();
  // From Play until the last step is over (or Stop).
  bool IsPlaying() const;
  // Seconds from Play until the last step is over: the longest delay plus duration.
  float TotalDuration() const;

 protected:
  void OnDestroy() override;

 private:
  std::vector<engine::TweenHandle> running_;
};

}  // namespace Solvane::ArtToolkit
