#pragma once
// The settings of a particle system, grouped as designers think of them. Plain values: they are
// read from data files as nested objects ("main": {"startColor": ...}).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A value drawn uniformly between min and max for each particle.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  ParticleRange() = default;
  ParticleRange(float value) : min(value), max(value) {}
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct ParticleMainModule {
  float duration = 1.0f;  // one cycle, seconds
  bool looping = false;
  bool playOnAwake = true;
  ParticleRange startLifetime{1.0f};
  ParticleRange startSpeed{2.0f};  // world units per second
  ParticleRange startSize{0.25f};  // world units
  Color startColor = Color::white;
  float gravityModifier = 0.0f;  // times 9.81 units/s^2, downwards
  float simulationSpeed = 1.0f;
  int maxParticles = 1000;
  // Off: each play draws its seed from the shared random source.
  bool useFixedSeed = false;
  uint32_t randomSeed = 0;
};

struct ParticleEmissionModule {
  float rateOverTime = 0.0f;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
  float radius = 0.0f;     // particles start inside this circle around the emitter
  float direction = 90.0f;  // degrees counter-clockwise from +x; 90 is up
  float arc = 360.0f;      // spread of directions around `direction`, degrees
};

// Multipliers from a particle's birth (start) to its death (end), linear in between.
struct ParticleOverLifetimeModule {
  float startSize = 1.0f;
  float endSize = 1.0f;
  Color startColor = Color::white;
  Color endColor = Color::white;
};

}  // namespace engine
