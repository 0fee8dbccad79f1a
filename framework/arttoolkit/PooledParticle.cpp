/*
 * Looks up the optional effect components once, then starts and stops whichever exist as the copy
 * leaves and rejoins its pool.
 */
#include "framework/arttoolkit/PooledParticle.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

void PooledParticle::Awake() {
  // Either lookup may find nothing, hence the null tests in OnSpawn and OnDespawn.
  _particleSystem = GetComponent<engine::ParticleSystem>();
  _feedbackPlayer = GetComponent<FeedbackSequencePlayer>();
}

void PooledParticle::OnSpawn() {
  if (_particleSystem != nullptr) _particleSystem->Play(true);
  if (_feedbackPlayer != nullptr) _feedbackPlayer->Play();
}

void PooledParticle::OnDespawn() {
  if (_particleSystem != nullptr) _particleSystem->Stop(true, true);
  if (_feedbackPlayer != nullptr) _feedbackPlayer->Stop();
}

using PooledParticleBase = Pool::Pooled<PooledParticle>;
// The alias gives the template base a plain identifier for the macro; NAMED sets its registered
// name.
ENGINE_REGISTER_TYPE(PooledParticleBase, engine::Behaviour, NAMED("Pooled<PooledParticle>"))
ENGINE_REGISTER_TYPE(PooledParticle, PooledParticleBase)

}  // namespace Solvane::ArtToolkit
