#pragma once
// Swings the target's local scale out by `punch` and back to where it was.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/arttoolkit/FeedbackStep.h"

namespace Solvane::ArtToolkit {

class PunchScaleFeedback : public FeedbackStep {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vector3 punch{0.2f, 0.2f, 0.2f};
  int vibrato = 10;        // half-swings over the duration
  float elasticity = 1.0f;  // 0 keeps the swings on the punch's side

  engine::TweenHandle Play(const FeedbackSequencePlayer& player) const override;
};

}  // namespace Solvane::ArtToolkit
