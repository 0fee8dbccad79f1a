/*
 * Supplies the tween step with accessors for local scale; both lambdas hold the raw transform
 * pointer, so it must outlive them.
 */
#include "framework/arttoolkit/ScaleFeedback.h"

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

ScaleFeedback::Binding ScaleFeedback::Bind(engine::GameObject& object) const {
  engine::Transform* t = object.transform();
  return {t, [t] { return t->localScale(); }, [t](const engine::Vector3& v) { t->setLocalScale(v); }};
}

ENGINE_REGISTER_FEEDBACK_STEP(ScaleFeedback)

}  // namespace Solvane::ArtToolkit
