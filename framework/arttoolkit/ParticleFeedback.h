#pragma once
// Plays a particle effect of the particle catalogue by id when the step starts: on the target,
// following it, when one is set (and nothing once it is gone); else at the world origin.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/arttoolkit/FeedbackStep.h"

namespace Solvane::ArtToolkit {

class ParticleFeedback : public FeedbackStep {
 public:
  std::string particleId;
  engine::Ref<engine::GameObject> target;

  engine::TweenHandle Play(const FeedbackSequencePlayer& player) const override;
};

}  // namespace Solvane::ArtToolkit
