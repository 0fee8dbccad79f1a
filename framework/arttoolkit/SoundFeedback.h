#pragma once
// Plays a sound effect of the sound catalogue by id when the step starts.
#include <string>

#include "framework/arttoolkit/FeedbackStep.h"

namespace Solvane::ArtToolkit {

class SoundFeedback : public FeedbackStep {
 public:
  std::string soundId;

  engine::TweenHandle Play(const FeedbackSequencePlayer& player) const override;
};

}  // namespace Solvane::ArtToolkit
