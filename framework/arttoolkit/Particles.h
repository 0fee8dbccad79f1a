#pragma once
// Plays pooled visual effects by id or by asset. Initialize files one catalogue's assets in four
// maps by kind and fills one pool per asset over the following frames; plays by id are refused
// until that warm-up has finished. A play's delayed release returns every copy of its asset
// that is out at that moment, not only its own.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "framework/arttoolkit/IdMap.h"
#include "framework/arttoolkit/ParticleType.h"
#include "framework/arttoolkit/ParticlesCatalogSO.h"
#include "framework/arttoolkit/ParticlesSO.h"
#include "framework/arttoolkit/PooledParticle.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Solvane::ArtToolkit {

class Particles {
 public:
  using ParticleMap = IdMap<engine::Ref<ParticlesSO>>;
  using Asset = engine::Ref<ParticlesSO>;
  static constexpr int ObjectsToCreatePerBatch = 10;
  // The default play rotation; written as it is, it leaves the copy unturned.
  static constexpr engine::Quaternion kNoRotation{0, 0, 0, 0};

  static engine::Task<> Initialize(engine::Ref<ParticlesCatalogSO> catalog, engine::Ref<engine::Transform> parent);
  static engine::Task<> InitializePoolsGradually(ParticleMap map, engine::Ref<engine::Transform> parent);
  static bool IsInitialized() { return _initialized; }

  static void PlayParticle(const std::string& id, engine::Transform* parent = nullptr,
                           engine::Vector3 position = {}, engine::Vector3 scale = {},
                           engine::Quaternion rotation = kNoRotation, std::optional<engine::Color> color = {});
  static void PlayParticle(const Asset& particle, engine::Transform* parent = nullptr, engine::Vector3 position = {},
                           engine::Vector3 scale = {}, engine::Quaternion rotation = kNoRotation,
                           std::optional<engine::Color> color = {});
  // Completes after the play's delayed release (at once when nothing was played).
  static engine::Task<> PlayParticleAsync(std::string id, engine::Transform* parent = nullptr,
                                          engine::Vector3 position = {}, engine::Vector3 scale = {},
                                          engine::Quaternion rotation = kNoRotation,
                                          std::optional<engine::Color> color = {});
  static engine::Task<> PlayParticleAsync(Asset particle, engine::Transform* parent = nullptr,
                                          engine::Vector3 position = {}, engine::Vector3 scale = {},
                                          engine::Quaternion rotation = kNoRotation,
                                          std::optional<engine::Color> color = {});
  // No release is scheduled: return the copy with Release of its asset, or leave it to ReleaseAll.
  static PooledParticle* PlayGetParticle(const std::string& id, engine::Transform* parent = nullptr,
                                         engine::Vector3 position = {}, engine::Vector3 scale = {},
                                         engine::Quaternion rotation = kNoRotation,
                                         std::optional<engine::Color> color = {});
  static PooledParticle* PlayGetParticle(const Asset& particle, engine::Transform* parent = nullptr,
                                         engine::Vector3 position = {}, engine::Vector3 scale = {},
                                         engine::Quaternion rotation = kNoRotation,
                                         std::optional<engine::Color> color = {});

  // A copy at `position` (world), under `parent` when one is given; null without a pool or
  // when the pool is exhausted.
  static PooledParticle* Get(const Asset& particle, engine::Vector3 position = {},
                             engine::Transform* parent = nullptr);
  static void Release(const Asset& particle);
  static engine::Task<> ReleaseDelayed(Asset particle, float delay);
  static void ReleaseAll();

  static void ResetForTests();

 private:
  static void Fill(ParticleMap& map, const std::vector<Asset>& list, const char* listName);
  static Asset GetParticleById(const std::string& id, ParticleType type = ParticleType::Particle);
  static PooledParticle* Play(const Asset& particle, engine::Transform* parent, const engine::Vector3& position,
                              const engine::Vector3& scale, const engine::Quaternion& rotation,
                              const std::optional<engine::Color>& color);
  static void SetTransform(const ParticlesSO& particle, engine::Transform& target, engine::Vector3 scale,
                           const engine::Quaternion& rotation);
  static void SetTransformOffsets(engine::Transform& target, const ParticlesSO& particle);
  static void SetRandomTransformOffsets(engine::Transform& target, const ParticlesSO& particle);
  static void ApplyLerp(engine::Transform& target, const ParticlesSO& particle);
  static void ApplyColor(engine::ParticleSystem* system, const engine::Color& color);

  static inline ParticleMap _particlesMap;
  static inline ParticleMap _trailsMap;
  static inline ParticleMap _feedbackPlayersMap;
  static inline ParticleMap _othersMap;
  static inline bool _initialized = false;
};

}  // namespace Solvane::ArtToolkit
