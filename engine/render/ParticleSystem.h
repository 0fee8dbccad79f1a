#pragma once
// A small emitter drawn with the world renderer: bursts and a rate, lifetime, speed, gravity,
// size and colour over life. Particles live in world space (moving the emitter leaves emitted
// particles where they are) and age in scaled time, only while the object is active.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/math/RandomSource.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white;
  };

  ParticleMainModule& main() { return main_; }
  const ParticleMainModule& main() const { return main_; }
  void setMain(const ParticleMainModule& m) { main_ = m; }
  ParticleEmissionModule& emission() { return emission_; }
  const ParticleEmissionModule& emission() const { return emission_; }
  void setEmission(const ParticleEmissionModule& e) { emission_ = e; }
  ParticleShapeModule& shape() { return shape_; }
  const ParticleShapeModule& shape() const { return shape_; }
  void setShape(const ParticleShapeModule& s) { shape_ = s; }
  ParticleOverLifetimeModule& overLifetime() { return overLifetime_; }
  const ParticleOverLifetimeModule& overLifetime() const { return overLifetime_; }
  void setOverLifetime(const ParticleOverLifetimeModule& o) { overLifetime_ = o; }
  // Null draws the soft white dot.
  const Ref<Sprite>& sprite() const { return sprite_; }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }

  // `withChildren` also reaches the particle systems below this object, active or not.
  // Starts a new cycle unless already playing.
  void Play(bool withChildren = true);
  // Stops emitting; particles already out live on unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits now, whether playing or not.
  void Emit(int count);
  // Advances by `seconds` as a frame would (scaled by simulationSpeed).
  void Simulate(float seconds);
  // Playing, or particles left.
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Draw(const ViewMapping& view, Renderer2D& target) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  ENGINE_DATA_FRIEND(ParticleSystem)
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void Restart();
  void Advance(float dt);
  void EmitDue(float from, float to);
  void Age(float dt);
  RandomSource& Random();

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  ParticleShapeModule shape_;
  ParticleOverLifetimeModule overLifetime_;
  Ref<Sprite> sprite_;

  std::vector<Particle> particles_;
  // Made at the first play or emission: a pooled copy that never plays holds no generator state
  // (5 KB each); until a play seeds it, it starts from seed 0.
  std::unique_ptr<RandomSource> random_;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
