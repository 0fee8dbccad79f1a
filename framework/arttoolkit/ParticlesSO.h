#pragma once
// One pooled visual effect: its template, how long a play lasts before the copies go back to
// the pool, how a play offsets, scales, turns and moves the copy, and the pool's size. The pool
// itself is run-time state that the particle service builds on the asset.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/AnimationCurve.h"
#include "framework/arttoolkit/ParticleType.h"
#include "framework/arttoolkit/PooledParticle.h"
#include "framework/helpers/pool/ObjectPool.h"

namespace Solvane::ArtToolkit {

class ParticlesSO : public engine::ScriptableObject {
 public:
  using ParticlePool = Solvane::Pool::ObjectPool<Solvane::ArtToolkit::PooledParticle>;

  ParticlesSO() { setName("Empty Particle SO"); }

  // Null until the service's warm-up reaches this asset.
  ParticlePool* Pool() const { return _pool.get(); }
  void SetPool(std::shared_ptr<ParticlePool> pool) { _pool = std::move(pool); }

  ParticleType Type() const { return _type; }
  const engine::Ref<Solvane::ArtToolkit::PooledParticle>& PooledParticle() const { return _pooledParticle; }
  bool OverrideDuration() const { return _overrideDuration; }
  float Duration() const { return _duration; }
  float DurationReadOnly() const { return _durationReadOnly; }
  bool EditableDuration() const { return _type != ParticleType::Particle || _overrideDuration; }
  bool RandomizeOffset() const { return _randomizeOffset; }
  const engine::Vector3& Position() const { return _position; }
  const engine::Vector3& Rotation() const { return _rotation; }
  const engine::Vector3& Scale() const { return _scale; }
  const engine::Vector3& MinPosition() const { return _minPosition; }
  const engine::Vector3& MaxPosition() const { return _maxPosition; }
  const engine::Vector3& MinRotation() const { return _minRotation; }
  const engine::Vector3& MaxRotation() const { return _maxRotation; }
  const engine::Vector3& MinScale() const { return _minScale; }
  const engine::Vector3& MaxScale() const { return _maxScale; }
  bool LerpPosition() const { return _lerpPosition; }
  float LerpDuration() const { return _lerpDuration; }
  const engine::AnimationCurve& LerpEase() const { return _lerpEase; }
  const engine::Vector3& LerpDestination() const { return _lerpDestionation; }
  bool Expandable() const { return _expandable; }
  int PoolStartSize() const { return _poolStartSize; }
  // Not expandable: the start size is the cap.
  int PoolMaxSize() const { return _expandable ? _poolMaxSize : _poolStartSize; }
  const std::string& Id() const { return _editableId ? _id : _idReadOnly; }

 private:
  ENGINE_DATA_FRIEND(ParticlesSO)
  ParticleType _type = ParticleType::Particle;
  engine::Ref<Solvane::ArtToolkit::PooledParticle> _pooledParticle;
  bool _overrideDuration = false;
  float _duration = 0;
  float _durationReadOnly = 0;  // shown by the editor only
  bool _randomizeOffset = false;
  engine::Vector3 _position;
  engine::Vector3 _rotation;  // Euler degrees
  engine::Vector3 _scale;     // added to the copy's scale
  engine::Vector3 _minPosition;
  engine::Vector3 _maxPosition;
  engine::Vector3 _minRotation;
  engine::Vector3 _maxRotation;
  engine::Vector3 _minScale = engine::Vector3::one;
  engine::Vector3 _maxScale = engine::Vector3::one;
  bool _lerpPosition = false;
  float _lerpDuration = 1;
  engine::Vector3 _lerpDestionation;  // stored data uses this spelling
  engine::AnimationCurve _lerpEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  bool _expandable = false;
  int _poolStartSize = 25;
  int _poolMaxSize = 100;  // 0 or less: no cap
  bool _editableId = false;
  std::string _id;
  std::string _idReadOnly;

  std::shared_ptr<ParticlePool> _pool;
};

}  // namespace Solvane::ArtToolkit
