#include "framework/arttoolkit/AnimationsConfigsSO.h"

#include "engine/tasks/Keyframe.h"

namespace Solvane::ArtToolkit {

// The engine registers no codec for curves, and our assets hold them as fields.
ENGINE_REGISTRATION(AnimationCurveFields) {
  using engine::Keyframe;
  engine::RegisterStruct<Keyframe>("Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
  engine::RegisterStruct<engine::AnimationCurve>("AnimationCurve").Field("keys", &engine::AnimationCurve::keys);
}

ENGINE_REGISTER_TYPE(AnimationsConfigsSO, engine::ScriptableObject, FIELD(_buttonClickDuration),
                     FIELD(_buttonClickScale), FIELD(_buttonClickCurve))

}  // namespace Solvane::ArtToolkit
