/*
 * Supplies the tween step with accessors for local Euler angles. The angles pass through as plain
 * vectors, with no wrapping or quaternion conversion here.
 */
#include "framework/arttoolkit/RotationFeedback.h"

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

RotationFeedback::Binding RotationFeedback::Bind(engine::GameObject& object) const {
  engine::Transform* t = object.transform();
  return {t, [t] { return t->localEulerAngles(); }, [t](const engine::Vector3& v) { t->setLocalEulerAngles(v); }};
}

ENGINE_REGISTER_FEEDBACK_STEP(RotationFeedback)

}  // namespace Solvane::ArtToolkit
