/*
 * Supplies the tween step with the object to act on, a getter and a setter for its position.
 */
#include "framework/arttoolkit/PositionFeedback.h"

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/ui/RectTransform.h"

namespace Solvane::ArtToolkit {

PositionFeedback::Binding PositionFeedback::Bind(engine::GameObject& object) const {
  engine::Transform* t = object.transform();
  // Tested first because a UI rectangle is itself a Transform and would otherwise be moved by
  // local position. The lambdas hold raw pointers, so the transform must outlive them.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
    return {rect, [rect] { return engine::Vector3(rect->anchoredPosition()); },
            [rect](const engine::Vector3& v) { rect->setAnchoredPosition(engine::Vector2(v.x, v.y)); }};
  }
  return {t, [t] { return t->localPosition(); }, [t](const engine::Vector3& v) { t->setLocalPosition(v); }};
}

ENGINE_REGISTER_FEEDBACK_STEP(PositionFeedback)

}  // namespace Solvane::ArtToolkit
