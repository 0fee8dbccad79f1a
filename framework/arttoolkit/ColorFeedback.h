#pragma once
// Tweens the colour of the target's UI graphic or, on an object without one, of its sprite.
#include "engine/math/Color.h"
#include "framework/arttoolkit/FeedbackTweenStep.h"

namespace Solvane::ArtToolkit {

class ColorFeedback : public FeedbackTweenStep<engine::Color> {
 public:
  ColorFeedback() { from = to = engine::Color::white; }

  // The colour that colour and fade steps drive: the object's UI graphic's, else its sprite's.
  static Binding Tint(engine::GameObject& object);

 protected:
  Binding Bind(engine::GameObject& object) const override;
  const char* Needs() const override { return "UI graphic or sprite renderer"; }
};

}  // namespace Solvane::ArtToolkit
