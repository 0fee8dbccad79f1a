#pragma once
// Tweens the target's local position; a UI rectangle's position is its anchored position
// (x and y; z is left alone).
#include "engine/math/Vector3.h"
#include "framework/arttoolkit/FeedbackTweenStep.h"

namespace Solvane::ArtToolkit {

class PositionFeedback : public FeedbackTweenStep<engine::Vector3> {
 protected:
  Binding Bind(engine::GameObject& object) const override;
  const char* Needs() const override { return "transform"; }
};

}  // namespace Solvane::ArtToolkit
