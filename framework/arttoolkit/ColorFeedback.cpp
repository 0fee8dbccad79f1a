/*
 * Finds the colour that a tween step can drive and returns it as an owner with a getter and a
 * setter. The search sits in the static Tint so that other steps can share it.
 */
#include "framework/arttoolkit/ColorFeedback.h"

#include "engine/data/Registration.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace Solvane::ArtToolkit {

ColorFeedback::Binding ColorFeedback::Tint(engine::GameObject& object) {
  if (auto* graphic = object.GetComponent<engine::Graphic>())
    return {graphic, [graphic] { return graphic->color(); },
            [graphic](const engine::Color& c) { graphic->setColor(c); }};
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
    return {sprite, [sprite] { return sprite->color(); }, [sprite](const engine::Color& c) { sprite->setColor(c); }};
  // The null owner of an empty binding tells the caller that there is nothing to tint.
  return {};
}

ColorFeedback::Binding ColorFeedback::Bind(engine::GameObject& object) const { return Tint(object); }

ENGINE_REGISTER_FEEDBACK_STEP(ColorFeedback)

}  // namespace Solvane::ArtToolkit
