#pragma once
// Sits on every effect template: plays the object's particle system (and the feedback sequence
// of a feedback-player effect) when its pool hands the copy out, and stops them, clearing the
// particles, when the pool takes the copy back, so a copy handed out again starts empty.
// Templates with neither are only switched on and off.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "framework/arttoolkit/FeedbackSequencePlayer.h"
#include "framework/helpers/pool/Pooled.h"

namespace Solvane::ArtToolkit {

class PooledParticle : public Pool::Pooled<PooledParticle> {
 public:
  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<FeedbackSequencePlayer> _feedbackPlayer;
};

}  // namespace Solvane::ArtToolkit
