#include "framework/arttoolkit/PooledParticle.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

void PooledParticle::Awake() {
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

ENGINE_REGISTRATION(PooledParticleTypes) {
  engine::Register<Pool::Pooled<PooledParticle>, engine::Behaviour>("Pooled<PooledParticle>");
  engine::Register<PooledParticle, Pool::Pooled<PooledParticle>>("PooledParticle");
}

}  // namespace Solvane::ArtToolkit
