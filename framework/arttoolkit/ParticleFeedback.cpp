#include "framework/arttoolkit/ParticleFeedback.h"

#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "framework/arttoolkit/Particles.h"

namespace Solvane::ArtToolkit {

engine::TweenHandle ParticleFeedback::Play(const FeedbackSequencePlayer& player) const {
  if (particleId.empty()) return Skip(player, "has no particle id");
  // The target is looked at when the effect plays; one that is gone by then plays nothing.
  return StartTimer(player, [id = particleId, target = target] {
    engine::GameObject* object = target.get();
    if (target.IsSet() && !object) return;
    engine::Transform* parent = object ? object->transform() : nullptr;
    Particles::PlayParticle(id, parent, parent ? parent->position() : engine::Vector3::zero);
  });
}

ENGINE_REGISTER_FEEDBACK_STEP(ParticleFeedback, FIELD(particleId), FIELD(target))

}  // namespace Solvane::ArtToolkit
