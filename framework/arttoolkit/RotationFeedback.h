#pragma once
// Tweens the target's local rotation through Euler angles in degrees, so a turn past 360
// degrees spins rather than taking the short way.
#include "engine/math/Vector3.h"
#include "framework/arttoolkit/FeedbackTweenStep.h"

namespace Solvane::ArtToolkit {

class RotationFeedback : public FeedbackTweenStep<engine::Vector3> {
 protected:
  Binding Bind(engine::GameObject& object) const override;
  const char* Needs() const override { return "transform"; }
};

}  // namespace Solvane::ArtToolkit
