#pragma once
// Starts the particle service with the game's catalogue and returns every effect to its pool
// whenever a scene is unloaded. Its transform parents every idle copy, so it belongs on the
// object that outlives every scene load.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/Registration.h"
#include "framework/arttoolkit/ParticlesCatalogSO.h"

namespace Solvane::ArtToolkit {

class ParticlesInitializer : public engine::Behaviour {
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ENGINE_DATA_FRIEND(ParticlesInitializer)
  void ReleasePools(engine::Scene scene);

  engine::Ref<ParticlesCatalogSO> _config;
};

}  // namespace Solvane::ArtToolkit
