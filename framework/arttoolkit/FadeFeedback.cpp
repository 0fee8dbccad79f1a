/*
 * Narrows the binding from ColorFeedback::Tint to its alpha, so a fade drives the same graphic or
 * sprite as a colour step.
 */
#include "framework/arttoolkit/FadeFeedback.h"

#include "engine/data/Registration.h"
#include "framework/arttoolkit/ColorFeedback.h"

namespace Solvane::ArtToolkit {

FadeFeedback::Binding FadeFeedback::Bind(engine::GameObject& object) const {
  ColorFeedback::Binding tint = ColorFeedback::Tint(object);
  if (!tint.owner) return {};
  // The lambdas copy the binding because they outlive this call.
  return {tint.owner, [tint] { return tint.get().a; },
          [tint](const float& alpha) {
            engine::Color c = tint.get();
            c.a = alpha;
            tint.set(c);
          }};
}

ENGINE_REGISTER_FEEDBACK_STEP(FadeFeedback)

}  // namespace Solvane::ArtToolkit
