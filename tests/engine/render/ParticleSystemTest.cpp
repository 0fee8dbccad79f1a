/*
 * Steps particle systems through fixed slices of time and checks how they emit, move, age, stop
 * and draw. The fixture class builds an emitter that stays idle; a test then sets its options,
 * starts it with Play or Emit, steps some frames and reads the particle count or the live
 * particles. The frame that emits a particle does not yet move it, so expected positions run one
 * step behind the frames taken.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

class ParticleTest : public RenderTest {
 protected:
  // A one-second emitter that wakes without playing, so each test starts it itself.
  ParticleSystem* Emitter(const std::string& name, Transform* parent = nullptr) {
    // The batch lives until this function returns and holds back the wake-up; otherwise the
    // component would wake inside AddComponent, before playOnAwake is turned off below.
    WakeBatch batch;
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().useFixedSeed = true;
    ps->main().randomSeed = 7;
    return ps;
  }
  static void Frames(int n) { Engine::StepFrames(n, 0.1); }
};

TEST_F(ParticleTest, BurstsAndRateEmitOnTheirSchedule) {
  struct Case {
    const char* what;
    std::vector<ParticleBurst> bursts;
    float rate;
    bool looping;
    int frames;  // of 0.1 s
    int expected;
  };
  // With 0.1 s frames a rate of 20 adds 20 * 0.1 = 2 particles, so four frames hold 8. The 0.35 s
  // burst is still pending after three frames and has joined after six: 5 + 3 = 8. The looping
  // case expects 4 at frame 11, not 8, because the first cycle's burst has reached its 1 s
  // lifetime when the second arrives.
  const Case cases[] = {
      {"a burst at 0 comes with the first frame", {{0.0f, 12}}, 0, false, 1, 12},
      {"a later burst waits for its time", {{0.0f, 5}, {0.35f, 3}}, 0, false, 3, 5},
      {"...and then comes once", {{0.0f, 5}, {0.35f, 3}}, 0, false, 6, 8},
      {"a rate of 20 gives 2 a frame", {}, 20, false, 4, 8},
      {"a rate stops with the cycle", {}, 20, false, 21, 0},  // lifetime 1 s: all gone by 2.1 s
      {"a looping burst repeats each cycle", {{0.0f, 4}}, 0, true, 11, 4},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = Emitter(c.what);
    ps->main().looping = c.looping;
    ps->emission().bursts = c.bursts;
    ps->emission().rateOverTime = c.rate;
    ps->Play();
    Frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    Object::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleTest, ParticlesFlyFallAndAgeInScaledTime) {
  ParticleSystem* ps = Emitter("fountain");
  ps->transform()->setPosition({1, 0, 0});
  ps->emission().bursts = {{0.0f, 1}};
  ps->shape().arc = 0;  // straight up
  ps->main().startSpeed = 4.0f;
  ps->main().gravityModifier = 1.0f;
  ps->main().startLifetime = 2.0f;
  ps->Play();
  Frames(1);  // emitted at the emitter
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 0, 0));
  Frames(1);
  const ParticleSystem::Particle p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
  // Gravity takes 9.81 * 0.1 off the speed, leaving 3.019, and the 0.1 s step then gives y =
  // 0.3019; moving before applying gravity would give 0.4.
  EXPECT_NEAR(p.position.y, (4.0f - 0.981f) * 0.1f, 1e-4f);  // velocity after gravity, then the step
  Time::setTimeScale(0.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, p.age);
  Time::setTimeScale(1.0f);
  ps->transform()->setPosition({5, 5, 0});  // world-space particles stay behind
  Frames(1);
  EXPECT_NEAR(ps->particles()[0].position.x, 1.0f, 1e-4f);
}

TEST_F(ParticleTest, StopWithChildrenAndClearLeavesNothingAlive) {
  ParticleSystem* parent = Emitter("parent");
  ParticleSystem* child = Emitter("child", parent->transform());
  ParticleSystem* inactiveChild = Emitter("inactive", parent->transform());
  inactiveChild->gameObject()->SetActive(false);
  for (auto* ps : {parent, child, inactiveChild}) ps->emission().bursts = {{0.0f, 3}};
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(inactiveChild->isPlaying());  // reached, though it simulates only when active
  Frames(1);
  EXPECT_EQ(child->particleCount(), 3);

  // The first argument passes the stop on to children and the second clears live particles, so
  // here the child stops emitting but keeps its three.
  parent->Stop(true, false);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_TRUE(parent->IsAlive());  // particles left
  EXPECT_EQ(child->particleCount(), 3);
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  // The child is already stopped but still holds particles, so the clear has to reach stopped
  // children too.
  parent->Stop(true, true);
  EXPECT_FALSE(parent->IsAlive());
  EXPECT_TRUE(parent->isStopped());
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleTest, AliveUntilTheLastParticleDies) {
  ParticleSystem* ps = Emitter("puff");
  ps->emission().bursts = {{0.0f, 5}};
  ps->main().duration = 0.5f;
  ps->main().startLifetime = ParticleRange(0.3f, 0.7f);
  ps->Play();
  // Six frames outlast the 0.5 s cycle but not the longest-lived particles; three more bring them
  // to about 0.8 s, beyond the 0.7 s maximum.
  Frames(6);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Frames(3);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);  // a finished system plays again from the start
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleTest, StartColourAppliesToLaterParticlesAndAFixedSeedRepeats) {
  ParticleSystem* a = Emitter("a");
  ParticleSystem* b = Emitter("b");
  for (auto* ps : {a, b}) {
    ps->emission().bursts = {{0.0f, 6}};
    ps->main().startSpeed = ParticleRange(1.0f, 3.0f);
    ps->shape().radius = 0.5f;
  }
  // These two keep the white start colour and take indices 0 and 1, so the burst fills 2 to 7.
  // Play restarts the random sequence from the seed, which is why a's burst still matches b's
  // after these extra draws.
  a->Emit(2);
  a->main().startColor = Color::red;
  a->Play();
  b->Play();
  Frames(3);
  ASSERT_EQ(a->particleCount(), 8);
  EXPECT_EQ(a->particles()[0].color, Color::white);
  EXPECT_EQ(a->particles()[7].color, Color::red);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a->particles()[static_cast<size_t>(i + 2)].velocity, b->particles()[static_cast<size_t>(i)].velocity);
}

// A system's generator is made at its first emission; before any play it starts from seed 0, as a
// play with the fixed seed 0 does.
TEST_F(ParticleTest, AnEmissionBeforeAnyPlayDrawsFromSeedZero) {
  ParticleSystem* early = Emitter("early");
  ParticleSystem* seeded = Emitter("seeded");
  for (auto* ps : {early, seeded}) {
    ps->emission().bursts = {{0.0f, 4}};
    ps->main().startSpeed = ParticleRange(1.0f, 3.0f);
    ps->shape().radius = 0.5f;
  }
  seeded->main().useFixedSeed = true;
  seeded->main().randomSeed = 0;
  // This system carries seed 7 from Emitter, but the seed takes effect at Play, which is not
  // called on it.
  early->Emit(4);
  seeded->Play();
  Frames(1);
  ASSERT_EQ(early->particleCount(), 4);
  ASSERT_EQ(seeded->particleCount(), 4);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(early->particles()[i].velocity, seeded->particles()[i].velocity);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectWakes) {
  GameObject* go = GameObject::Create("effect");
  // Inactive first, so that adding the component does not wake it; playOnAwake keeps its default
  // here.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

// A burst at a fixed seed, 0.4 s in: the dots spread, fall, shrink and fade from yellow to red.
TEST_F(ParticleTest, BurstMatchesItsGoldenImage) {
  ParticleSystem* ps = Emitter("burst");
  ps->transform()->setPosition({0, 0.5f, 0});
  ps->emission().bursts = {{0.0f, 40}};
  ps->main().startSpeed = ParticleRange(1.0f, 4.0f);
  ps->main().startSize = ParticleRange(0.3f, 0.6f);
  ps->main().startLifetime = 1.0f;
  ps->main().gravityModifier = 0.5f;
  ps->main().startColor = Color(1.0f, 0.9f, 0.2f, 1.0f);
  ps->overLifetime().endSize = 0.2f;
  ps->overLifetime().endColor = Color(1.0f, 0.2f, 0.2f, 0.0f);
  ps->Play();
  // 24 / 60 = 0.4 s, well inside the 1 s lifetime, so all 40 particles are still there to draw.
  Engine::StepFrames(24, 1.0 / 60.0);
  ASSERT_EQ(ps->particleCount(), 40);
  const Image f = Frame();
  testsupport::ExpectMatchesGolden(f, "particle_burst");
  int lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) lit += ChannelDistance(f.GetPixel(x, y), kBackground) > 30;
  EXPECT_GT(lit, 400);  // dots, not a handful of pixels
}

}  // namespace
}  // namespace engine::test
