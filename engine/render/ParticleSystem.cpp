/*
 * Emits, moves, ages and draws particles. Each frame Update passes the scaled time step to
 * Advance, which first ages the existing particles and then walks the emission cycle, letting
 * EmitDue turn each span of time into calls to Emit. Play reseeds the generator through Restart
 * before emission begins, so a fixed seed gives the same sequence of draws. Stopping ends only the
 * emission: ageing and drawing go on for whatever is left in particles_.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/ViewMapping.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

float Pick(RandomSource& random, const ParticleRange& range) {
  // A fixed value takes no draw from the generator, so giving a range a spread shifts the later
  // draws of a seeded run.
  return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Checked per system, so a child that is already playing carries on while a stopped one
    // restarts.
    if (ps->playing_) continue;
    ps->Restart();
    ps->playing_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->playing_ = false;
    ps->time_ = 0.0f;
    if (clear) ps->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->playing_ || !ps->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Restart() {
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  // A fixed seed makes every play the same; otherwise the shared source, so a seeded run repeats.
  const uint32_t seed = main_.useFixedSeed ? main_.randomSeed : engine::Random::Shared().NextUInt();
  // Reseeds an existing generator in place instead of allocating another for each play.
  if (random_)
    random_->InitState(seed);
  else
    random_ = std::make_unique<RandomSource>(seed);
}

RandomSource& ParticleSystem::Random() {
  if (!random_) random_ = std::make_unique<RandomSource>(0u);
  return *random_;
}

void ParticleSystem::OnEnable() {
  // Only this system is started. This runs at each enable, and one that is still playing continues
  // its cycle.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) { Advance(seconds * main_.simulationSpeed); }

void ParticleSystem::Advance(float dt) {
  if (dt <= 0.0f) return;
  // Ageing comes before emission, so particles born in this step start at age 0 and first move in
  // the next one.
  Age(dt);
  float remaining = dt;
  while (playing_ && remaining > 0.0f) {
    // The floor makes each pass consume time; with a duration of 0 a looping system would never
    // leave this loop.
    const float duration = std::max(main_.duration, 1e-3f);
    const float end = std::min(time_ + remaining, duration);
    // A step can cross the end of a cycle: with duration 1, time 0.9 and a step of 0.3, a looping
    // system emits for [0.9, 1.0), then for [0, 0.2).
    EmitDue(time_, end);
    remaining -= end - time_;
    time_ = end;
    if (time_ < duration) break;
    if (main_.looping) {
      time_ = 0.0f;
    } else {
      playing_ = false;
    }
  }
}

// Bursts due in [from, to) of the current cycle, then the rate's share of the span.
void ParticleSystem::EmitDue(float from, float to) {
  for (const ParticleBurst& burst : emission_.bursts)
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  // The carry saves fractions between steps: at rate 10 and steps of 0.016 each adds 0.16, so the
  // seventh reaches 1.12, emits one and keeps 0.12.
  rateCarry_ += emission_.rateOverTime * (to - from);
  const int due = static_cast<int>(std::floor(rateCarry_));
  rateCarry_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform()->position();
  // Particles beyond maxParticles are dropped, not postponed. Returning here also avoids creating
  // a generator when there is nothing to emit.
  if (count <= 0 || particleCount() >= main_.maxParticles) return;
  RandomSource& random = Random();
  for (int i = 0; i < count && particleCount() < main_.maxParticles; ++i) {
    // With direction 90 and arc 60 the angles run from 60 to 120 degrees. The order of the draws
    // in this loop is part of what a fixed seed reproduces.
    const float angle = (shape_.direction + random.Range(-shape_.arc * 0.5f, shape_.arc * 0.5f)) * Mathf::Deg2Rad;
    const Vector2 offset = shape_.radius > 0.0f ? random.insideUnitCircle() * shape_.radius : Vector2::zero;
    const float speed = Pick(random, main_.startSpeed);
    Particle p;
    p.position = origin + Vector3(offset.x, offset.y, 0.0f);
    p.velocity = Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed;
    // Kept above zero because Draw divides the age by it.
    p.lifetime = std::max(Pick(random, main_.startLifetime), 1e-3f);
    p.size = Pick(random, main_.startSize);
    p.color = main_.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Age(float dt) {
  const float fall = main_.gravityModifier * kGravity * dt;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the path depends slightly on the step length. A
    // negative gravityModifier makes particles rise.
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Draw(const ViewMapping& view, Renderer2D& target) {
  Sprite* picture = sprite_ ? sprite_.get() : Sprite::SoftDot().get();
  if (!picture || !picture->HasPixels()) return;
  const Vector2 shape = picture->size();
  // Particle size is the height, and the width follows the picture: 64 by 32 gives aspect 2, so
  // size 0.5 draws 1 by 0.5.
  const float aspect = shape.y > 0.0f ? shape.x / shape.y : 1.0f;
  const Color tint = MaterialColor();
  for (const Particle& p : particles_) {
    const float u = Mathf::Clamp01(p.age / p.lifetime);
    const float size = p.size * Mathf::Lerp(overLifetime_.startSize, overLifetime_.endSize, u);
    SpriteDraw quad;
    quad.position = p.position;
    quad.size = {size * aspect, size};
    quad.degrees = view.rollDegrees();
    // p.color was fixed at emission, while the other two factors are read now, so changing them
    // also affects particles already out.
    quad.tint = p.color * Color::Lerp(overLifetime_.startColor, overLifetime_.endColor, u) * tint;
    quad.Submit(*picture, view, target);
  }
}

// The modules are plain records of the particle system; they are registered with it.
ENGINE_REGISTER_STRUCT(ParticleRange, FIELD(min), FIELD(max))
ENGINE_REGISTER_STRUCT(ParticleBurst, FIELD(time), FIELD(count))
ENGINE_REGISTER_STRUCT(ParticleMainModule, FIELD(duration), FIELD(looping), FIELD(playOnAwake), FIELD(startLifetime),
                       FIELD(startSpeed), FIELD(startSize), FIELD(startColor), FIELD(gravityModifier),
                       FIELD(simulationSpeed), FIELD(maxParticles), FIELD(useFixedSeed), FIELD(randomSeed))
ENGINE_REGISTER_STRUCT(ParticleEmissionModule, FIELD(rateOverTime), FIELD(bursts))
ENGINE_REGISTER_STRUCT(ParticleShapeModule, FIELD(radius), FIELD(direction), FIELD(arc))
ENGINE_REGISTER_STRUCT(ParticleOverLifetimeModule, FIELD(startSize), FIELD(endSize), FIELD(startColor), FIELD(endColor))
ENGINE_REGISTER_TYPE(ParticleSystem, Renderer, PRIVATE_FIELD(main_, "main"), PRIVATE_FIELD(emission_, "emission"),
                     PRIVATE_FIELD(shape_, "shape"), PRIVATE_FIELD(overLifetime_, "overLifetime"),
                     ACCESSOR(sprite, setSprite))

}  // namespace engine
