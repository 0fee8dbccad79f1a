#include "framework/arttoolkit/PooledParticle.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

void PooledParticle::Awake() { _particleSystem = GetComponent<engine::ParticleSystem>(); }

void PooledParticle::OnSpawn() {
  if (_particleSystem != nullptr) _particleSystem->Play(true);
}

void PooledParticle::OnDespawn() {
  if (_particleSystem != nullptr) _particleSystem->Stop(true, true);
}

ENGINE_REGISTRATION(PooledParticleTypes) {
  engine::Register<Pool::Pooled<PooledParticle>, engine::Behaviour>("Pooled<PooledParticle>");
  engine::Register<PooledParticle, Pool::Pooled<PooledParticle>>("PooledParticle");
}

}  // namespace Solvane::ArtToolkit
