#include "framework/arttoolkit/ParticlesSO.h"

namespace Solvane::ArtToolkit {

ENGINE_REGISTRATION(ParticleTypeEnum) {
  engine::RegisterEnum<ParticleType>("ParticleType")
      .Value("Particle", ParticleType::Particle)
      .Value("Trail", ParticleType::Trail)
      .Value("FeedbackPlayer", ParticleType::FeedbackPlayer)
      .Value("Other", ParticleType::Other);
}

ENGINE_REGISTER_TYPE(ParticlesSO, engine::ScriptableObject, FIELD(_type), FIELD(_pooledParticle),
                     FIELD(_overrideDuration), FIELD(_duration), FIELD(_durationReadOnly), FIELD(_randomizeOffset),
                     FIELD(_position), FIELD(_rotation), FIELD(_scale), FIELD(_minPosition), FIELD(_maxPosition),
                     FIELD(_minRotation), FIELD(_maxRotation), FIELD(_minScale), FIELD(_maxScale),
                     FIELD(_lerpPosition), FIELD(_lerpDuration), FIELD(_lerpDestionation), FIELD(_lerpEase),
                     FIELD(_expandable), FIELD(_poolStartSize), FIELD(_poolMaxSize), FIELD(_editableId), FIELD(_id),
                     FIELD(_idReadOnly))

}  // namespace Solvane::ArtToolkit
