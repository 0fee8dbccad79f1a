#pragma once
// Sits on every effect template: plays the object's particle system when its pool hands the
// copy out, and stops and clears it when the pool takes the copy back, so a copy handed out
// again starts empty. Templates without a particle system are only switched on and off.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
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
};

}  // namespace Solvane::ArtToolkit
