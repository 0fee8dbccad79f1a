/*
 * Specializes the vector tween step for scale, with (1, 1, 1) as the default end value.
 */
#pragma once
// Tweens the target's local scale.
#include "engine/math/Vector3.h"
#include "framework/arttoolkit/FeedbackTweenStep.h"

namespace Solvane::ArtToolkit {

class ScaleFeedback : public FeedbackTweenStep<engine::Vector3> {
 public:
  // Assigned in the body because an inherited member cannot be initialized in this list.
  ScaleFeedback() { to = engine::Vector3::one; }

 protected:
  Binding Bind(engine::GameObject& object) const override;
  const char* Needs() const override { return "transform"; }
};

}  // namespace Solvane::ArtToolkit
