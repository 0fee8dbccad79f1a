#pragma once
// Tweens the alpha of the target's UI graphic or, on an object without one, of its sprite.
#include "framework/arttoolkit/FeedbackTweenStep.h"

namespace Solvane::ArtToolkit {

class FadeFeedback : public FeedbackTweenStep<float> {
 public:
  FadeFeedback() { to = 1.0f; }

 protected:
  Binding Bind(engine::GameObject& object) const override;
  const char* Needs() const override { return "UI graphic or sprite renderer"; }
};

}  // namespace Solvane::ArtToolkit
