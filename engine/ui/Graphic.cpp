/*
 * Finds a graphic's rectangle and canvas and answers its hit test, first against its own rectangle
 * and then through the raycast filters above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return KindCast<RectTransform>(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
  const RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
  // The walk goes on to the topmost parent, past any canvas, and the first refusal ends it.
  for (const Transform* t = rt; t; t = t->parent()) {
    for (RaycastFilter* filter : t->gameObject()->GetComponents<RaycastFilter>()) {
      const auto* behaviour = dynamic_cast<const Behaviour*>(filter);
      // A disabled or inactive filter has no say; one that is not a Behaviour is always asked.
      if (behaviour && !behaviour->isActiveAndEnabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

ENGINE_REGISTER_TYPE(Graphic, Behaviour, ABSTRACT(), PRIVATE_FIELD(color_, "color"),
                     PRIVATE_FIELD(raycastTarget_, "raycastTarget"))

}  // namespace engine
