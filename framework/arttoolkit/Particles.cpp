/*
 * Takes copies of effects from their assets' pools, dresses them for one play and returns them
 * later. A play by id first finds the asset in a map; from there both kinds of play share Play,
 * which calls Get for a placed copy, colours it if allowed and lets SetTransform finish the scale,
 * rotation, offsets and move. The maps and the initialized flag are static and shared by all
 * callers, while each pool hangs on its asset, so plays and releases by asset never consult the
 * maps.
 */
#include "framework/arttoolkit/Particles.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Tweens.h"
#include "framework/helpers/StringHelper.h"
#include "framework/helpers/VectorHelper.h"

namespace Solvane::ArtToolkit {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Below this squared length a vector counts as not given.
constexpr float kUnsetLength = 9.99999944e-11f;

bool HasTemplate(const ParticlesSO& particle) { return particle.PooledParticle() != nullptr; }

Vector3 RandomBetween(const Vector3& min, const Vector3& max) {
  return Helpers::VectorHelper::RandomRange(Vector3::zero, min, max);
}

}  // namespace

// Files assets under Id() as it stands, whereas GetParticleById searches for the FormatId form, so
// an asset is found only if its Id() already has that form. When two entries share an id, the
// later asset takes the earlier one's place.
void Particles::Fill(ParticleMap& map, const std::vector<Asset>& list, const char* listName) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == nullptr)
      throw std::invalid_argument(std::string("Particles.Initialize: entry ") + std::to_string(i) + " of the list '" +
                                  listName + "' is empty; remove it from the catalogue or assign an asset");
    map.Set(list[i]->Id(), list[i]);
  }
}

engine::Task<> Particles::Initialize(engine::Ref<ParticlesCatalogSO> catalog, engine::Ref<Transform> parent) {
  if (_initialized) co_return;
  if (catalog == nullptr)
    throw std::invalid_argument("Particles.Initialize: the catalogue is missing; set '_config' on the ParticlesInitializer");
  // All four lists are filed before the first pool is made, so an empty entry throws before any
  // warm-up begins and leaves the flag false.
  Fill(_particlesMap, catalog->Particles, "Particles");
  Fill(_trailsMap, catalog->Trails, "Trails");
  Fill(_feedbackPlayersMap, catalog->FeedbackPlayers, "FeedbackPlayers");
  Fill(_othersMap, catalog->Others, "Others");
  co_await InitializePoolsGradually(_particlesMap, parent);
  co_await InitializePoolsGradually(_trailsMap, parent);
  co_await InitializePoolsGradually(_feedbackPlayersMap, parent);
  co_await InitializePoolsGradually(_othersMap, parent);
  _initialized = true;
}

// The map comes by value: the coroutine keeps its own copy across frames, so clearing or refilling
// the static map meanwhile cannot break the iteration.
engine::Task<> Particles::InitializePoolsGradually(ParticleMap map, engine::Ref<Transform> parent) {
  for (const auto& [id, particle] : map.Entries()) {
    if (particle == nullptr || !HasTemplate(*particle)) continue;
    auto pool = std::make_shared<ParticlesSO::ParticlePool>();
    pool->prefab = particle->PooledParticle();
    pool->initialSize = 0;
    pool->maxSize = particle->PoolMaxSize();
    pool->parent = parent;
    // Attached before the warm-up, so a play by asset can already reach the pool while copies are
    // still being created.
    particle->SetPool(pool);
    // The batches run up to the start size even where the cap stops creation earlier.
    for (int created = 0; created < particle->PoolStartSize();) {
      // A start size of 25 gives batches of 10, 10 and 5, each followed by a wait for the next
      // frame. A start size of 0 creates nothing and waits for no frame.
      const int batch = std::min(ObjectsToCreatePerBatch, particle->PoolStartSize() - created);
      for (int i = 0; i < batch; ++i) pool->WarmUp(1);
      created += batch;
      co_await engine::Tasks::NextFrame();
    }
  }
}

Particles::Asset Particles::GetParticleById(const std::string& id, ParticleType type) {
  const std::string key = StringHelper::FormatId(id);
  if (!_initialized) {
    engine::Log::Warning("[PARTICLES] Particles system not initialized!");
    return nullptr;
  }
  const ParticleMap* map = nullptr;
  const char* prefix = nullptr;
  switch (type) {
    case ParticleType::Particle: map = &_particlesMap, prefix = "[PARTICLES] Particle '"; break;
    case ParticleType::Trail: map = &_trailsMap, prefix = "[PARTICLES] Trail '"; break;
    case ParticleType::FeedbackPlayer: map = &_feedbackPlayersMap, prefix = "[PARTICLES] Feedback Player '"; break;
    case ParticleType::Other: map = &_othersMap, prefix = "[PARTICLES] Other Particle '"; break;
  }
  // Reached with a null map only when the type is a number outside the enum's four values.
  if (!map) {
    engine::Log::Warning("[PARTICLES] Unknown ParticleType for '" + id + "'");
    return nullptr;
  }
  if (const Asset* found = map->Find(key)) return *found;
  engine::Log::Warning(prefix + id + "' not found");
  return nullptr;
}

void Particles::PlayParticle(const std::string& id, Transform* parent, Vector3 position, Vector3 scale,
                             Quaternion rotation, std::optional<engine::Color> color) {
  if (Asset particle = GetParticleById(id)) PlayParticle(particle, parent, position, scale, rotation, color);
}

void Particles::PlayParticle(const Asset& particle, Transform* parent, Vector3 position, Vector3 scale,
                             Quaternion rotation, std::optional<engine::Color> color) {
  // The release runs on unattended, and a play that yielded no copy schedules none.
  if (Play(particle, parent, position, scale, rotation, color)) ReleaseDelayed(particle, particle->Duration()).Forget();
}

engine::Task<> Particles::PlayParticleAsync(std::string id, Transform* parent, Vector3 position, Vector3 scale,
                                            Quaternion rotation, std::optional<engine::Color> color) {
  if (Asset particle = GetParticleById(id)) co_await PlayParticleAsync(particle, parent, position, scale, rotation, color);
}

// The asset is taken by value so that the coroutine holds it through the wait, where the plain
// overloads can do with a reference.
engine::Task<> Particles::PlayParticleAsync(Asset particle, Transform* parent, Vector3 position, Vector3 scale,
                                            Quaternion rotation, std::optional<engine::Color> color) {
  if (Play(particle, parent, position, scale, rotation, color)) co_await ReleaseDelayed(particle, particle->Duration());
}

PooledParticle* Particles::PlayGetParticle(const std::string& id, Transform* parent, Vector3 position, Vector3 scale,
                                           Quaternion rotation, std::optional<engine::Color> color) {
  Asset particle = GetParticleById(id);
  return particle ? PlayGetParticle(particle, parent, position, scale, rotation, color) : nullptr;
}

PooledParticle* Particles::PlayGetParticle(const Asset& particle, Transform* parent, Vector3 position, Vector3 scale,
                                           Quaternion rotation, std::optional<engine::Color> color) {
  return Play(particle, parent, position, scale, rotation, color);
}

PooledParticle* Particles::Play(const Asset& particle, Transform* parent, const Vector3& position,
                                const Vector3& scale, const Quaternion& rotation,
                                const std::optional<engine::Color>& color) {
  // Tested ahead of the pool: the warm-up skips assets without an object, so otherwise the warning
  // would blame the missing pool instead.
  if (!HasTemplate(*particle)) {
    engine::Log::Warning("[PARTICLES] Particle '" + particle->name() + "' has no object assigned");
    return nullptr;
  }
  PooledParticle* copy = Get(particle, position, parent);
  if (!copy) return nullptr;
  if (particle->Type() == ParticleType::Particle && color)
    ApplyColor(copy->gameObject()->GetComponent<engine::ParticleSystem>(), *color);
  // Comes after Get has set the world position, because the offsets are added to where the copy
  // then stands.
  SetTransform(*particle, *copy->transform(), scale, rotation);
  return copy;
}

PooledParticle* Particles::Get(const Asset& particle, Vector3 position, Transform* parent) {
  ParticlesSO::ParticlePool* pool = particle->Pool();
  if (!pool) {
    engine::Log::Warning("[PARTICLES] Particle '" + particle->name() + "' has no pool initialized");
    return nullptr;
  }
  // A parent that is already destroyed counts as none given.
  PooledParticle* copy = parent && !parent->IsDestroyed() ? pool->Get(engine::Ref<Transform>(parent)) : pool->Get();
  if (!copy) return nullptr;
  // Positions shorter than about 0.00001 become exactly zero. The position is written after
  // parenting, as a world position, so the parent does not shift it.
  copy->transform()->setPosition(position.sqrMagnitude() < kUnsetLength ? Vector3::zero : position);
  return copy;
}

// Scale and rotation are overwritten first and the offsets applied after, so what an earlier play
// left on a reused copy does not add up. An omitted scale becomes one: with an asset scale offset
// of 0.5 on each axis, the copy ends at 1.5.
void Particles::SetTransform(const ParticlesSO& particle, Transform& target, Vector3 scale,
                             const Quaternion& rotation) {
  if (scale.sqrMagnitude() < kUnsetLength) scale = Vector3::one;
  target.setLocalScale(scale);
  // The all-zero default is no rotation at all; the transform takes it as the identity.
  target.setRotation(Quaternion::Dot(rotation, rotation) < 1e-12f ? Quaternion::identity : rotation);
  SetTransformOffsets(target, particle);
  ApplyLerp(target, particle);
}

// Applies either the random offsets or the fixed ones, never both. Position and scale offsets are
// sums, so a zero scale offset leaves the size alone; the rotation is composed with the one the
// play asked for.
void Particles::SetTransformOffsets(Transform& target, const ParticlesSO& particle) {
  if (particle.RandomizeOffset()) {
    SetRandomTransformOffsets(target, particle);
    return;
  }
  target.setLocalPosition(target.localPosition() + particle.Position());
  target.setLocalScale(target.localScale() + particle.Scale());
  target.setLocalRotation(target.localRotation() * Quaternion::Euler(particle.Rotation()));
}

void Particles::SetRandomTransformOffsets(Transform& target, const ParticlesSO& particle) {
  target.setLocalPosition(target.localPosition() + RandomBetween(particle.MinPosition(), particle.MaxPosition()));
  target.setLocalScale(target.localScale() + RandomBetween(particle.MinScale(), particle.MaxScale()));
  const Vector3 turn = RandomBetween(particle.MinRotation(), particle.MaxRotation());
  target.setLocalRotation(target.localRotation() * Quaternion::Euler(turn));
}

// Started last, so the move sets out from the position the offsets have produced.
void Particles::ApplyLerp(Transform& target, const ParticlesSO& particle) {
  if (!particle.LerpPosition()) return;
  engine::Tweens::LocalPosition(&target, particle.LerpDestination(), particle.LerpDuration())
      .SetEase(particle.LerpEase());
}

void Particles::ApplyColor(engine::ParticleSystem* system, const engine::Color& color) {
  // A template may carry no particle system; such a copy has nothing to colour.
  if (system) system->main().startColor = color;
}

// The pool is looked up after the wait, not before. With a duration of 2, plays at 0 and 1.5 both
// have their copies returned at 2, and the second play's own release follows at 3.5.
engine::Task<> Particles::ReleaseDelayed(Asset particle, float delay) {
  if (particle == nullptr) co_return;
  co_await engine::Tasks::Delay(delay);
  if (auto* pool = particle->Pool()) pool->ReleaseAll();
}

// Needs a non-null asset; one without a pool is left as it is.
void Particles::Release(const Asset& particle) {
  if (auto* pool = particle->Pool()) pool->ReleaseAll();
}

// Goes through the maps, so the pool of an asset that was never filed there is not touched.
void Particles::ReleaseAll() {
  for (const ParticleMap* map : {&_particlesMap, &_trailsMap, &_feedbackPlayersMap, &_othersMap})
    for (const auto& [id, particle] : map->Entries())
      if (particle != nullptr)
        if (auto* pool = particle->Pool()) pool->ReleaseAll();
}

// Forgets the filed assets and lets Initialize run again. Pools stay attached to their assets, and
// copies that are out are not returned.
void Particles::ResetForTests() {
  _particlesMap.Clear();
  _trailsMap.Clear();
  _feedbackPlayersMap.Clear();
  _othersMap.Clear();
  _initialized = false;
}

ENGINE_STATIC_RESET(Particles, &Particles::ResetForTests)

}  // namespace Solvane::ArtToolkit
