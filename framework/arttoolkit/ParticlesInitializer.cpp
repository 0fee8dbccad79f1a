/*
 * Hands the catalogue and this object's transform to the particle service at wake-up, then listens
 * for scene unloads only while enabled.
 */
#include "framework/arttoolkit/ParticlesInitializer.h"

#include "engine/core/SceneManager.h"
#include "framework/arttoolkit/Particles.h"

namespace Solvane::ArtToolkit {

// Forget drops the returned task, so Awake does not wait for initialization to finish.
void ParticlesInitializer::Awake() { Particles::Initialize(_config, engine::Ref<engine::Transform>(transform())).Forget(); }

void ParticlesInitializer::OnEnable() {
  engine::SceneManager::sceneUnloaded().Add(this, &ParticlesInitializer::ReleasePools);
}

void ParticlesInitializer::OnDisable() {
  engine::SceneManager::sceneUnloaded().Remove(this, &ParticlesInitializer::ReleasePools);
}

void ParticlesInitializer::OnDestroy() {
  // Repeats OnDisable's removal, so the event keeps no listener on a destroyed object.
  engine::SceneManager::sceneUnloaded().Remove(this, &ParticlesInitializer::ReleasePools);
}

void ParticlesInitializer::ReleasePools(engine::Scene) { Particles::ReleaseAll(); }

ENGINE_REGISTER_TYPE(ParticlesInitializer, engine::Behaviour, PRIVATE_FIELD(_config))

}  // namespace Solvane::ArtToolkit
