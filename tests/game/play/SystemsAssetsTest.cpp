// The shipped "Systems" object booted with the real assets: the sound catalogue and its clips,
// the particle effects, the board's timings, haptics, colours and the coin wallet.
#include <gmock/gmock.h>

#include <cmath>

#include "GameplayBoot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/data/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/Colors.h"
#include "framework/arttoolkit/FeedbackSequencePlayer.h"
#include "framework/arttoolkit/PooledParticle.h"
#include "framework/core/Wallet.h"
#include "game/board/AnimationsConfigOverrideSO.h"

namespace playtest {
namespace {

using Solvane::ArtToolkit::Particles;
using Solvane::Sounds::Sound;

// Boots the game with its shipped assets on a loopback audio device and checks that each service
// can deliver what the game asks for. Sounds and particles are requested by id, then looked up in
// the pools that play them, and one test measures the rendered audio itself. The device must be
// open before the boot and is closed after the teardown. Effect pools fill over several frames, so
// particles are played only once the game has reached Playing.
const char* const kEffects[] = {"sfx_emoji_pickup", "sfx_emoji_placed", "sfx_emoji_wrong", "sfx_clap",
                                "sfx_sublevel_victory", "sfx_victory", "sfx_defeat", "sfx_defeat_soft",
                                "sfx_hint_reveal", "sfx_revive_tick"};
const char* const kParticles[] = {"PARTICLE_EMOJI_EXPLOSION_SUBLEVEL", "PARTICLE_EMOJI_EXPLOSION_LEVEL",
                                  "PARTICLE_UI_HEARTBREAK"};

float Rms(const std::vector<float>& mix) {
  double sum = 0.0;
  for (float v : mix) sum += static_cast<double>(v) * v;
  return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

class SystemsAssetsTest : public GameplayBootTest {
 protected:
  void SetUp() override {
    // If this fails, SetUp returns before the game is booted and the test body is skipped, but
    // TearDown still runs.
    ASSERT_TRUE(engine::AudioDevice::OpenLoopback());
    GameplayBootTest::SetUp();
  }
  void TearDown() override {
    GameplayBootTest::TearDown();
    engine::AudioDevice::Close();
  }

  // The effect source that plays `id`'s clip, or null.
  static engine::AudioSource* SourcePlaying(const std::string& id) {
    // The clip is tested for null before its name is read. The pool keeps ownership of the source
    // returned.
    for (const auto& source : Sound::SFXPool())
      if (source->isPlaying() && source->clip() && source->clip()->Name() == id) return source.get();
    return nullptr;
  }
};

TEST_F(SystemsAssetsTest, EveryEffectTheGameNamesPlaysAShortClipOfItsOwn) {
  BootToPlaying();
  ASSERT_TRUE(Sound::IsInitialized());
  for (const char* id : kEffects) {
    // Silences the previous effect, so the source found below was started by this id.
    Sound::StopAllSFX();
    engine::LogCapture log;
    Sound::PlaySFX(id);
    EXPECT_FALSE(log.ContainsSubstring("[SOUND]")) << id;
    engine::AudioSource* source = SourcePlaying(id);
    ASSERT_NE(source, nullptr) << id;
    EXPECT_GT(source->clip()->Length(), 0.03f) << id;
    EXPECT_LT(source->clip()->Length(), 1.0f) << id;
  }
}

TEST_F(SystemsAssetsTest, ThePlayingStateStartsTheLoopingMusicTrack) {
  BootToPlaying();
  engine::AudioSource& music = *Sound::MusicSource();
  ASSERT_TRUE(music.isPlaying());
  ASSERT_NE(music.clip(), nullptr);
  EXPECT_EQ(music.clip()->Name(), "music_main");
  EXPECT_TRUE(music.loop());
  EXPECT_NEAR(music.clip()->Length(), 8.0f, 0.01f);
}

TEST_F(SystemsAssetsTest, APlacedEmojiIsHeard) {
  BootToPlaying();
  // Music and effects are both stopped, so anything heard later comes from the one effect played.
  Sound::StopMusic(0.0f);
  Sound::StopAllSFX();
  engine::Engine::Step();
  // This first block is rendered and thrown away, so sound left over from the stop does not count
  // in the quiet measurement.
  engine::AudioDevice::RenderLoopback(4410);
  const float quiet = Rms(engine::AudioDevice::RenderLoopback(2205));

  Sound::PlaySFX("sfx_emoji_placed");
  ASSERT_NE(SourcePlaying("sfx_emoji_placed"), nullptr);
  // The same device gives both readings, and the limits lie far apart: below 0.001 before the
  // effect, above 0.02 with it.
  const float heard = Rms(engine::AudioDevice::RenderLoopback(4410));
  EXPECT_LT(quiet, 0.001f);
  EXPECT_GT(heard, 0.02f);
}

TEST_F(SystemsAssetsTest, TheEffectsWarmUpOverTheFirstFramesAndEachPlaysParticles) {
  // The pools fill over frames: nothing can play by id while the first scene wakes.
  engine::Engine::Boot();
  EXPECT_FALSE(Particles::IsInitialized());
  // A frame for each of the three effect pools and one for the feedback effect's.
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(Particles::IsInitialized());
  engine::Engine::Step();
  EXPECT_TRUE(Particles::IsInitialized());
  // Each scene unload takes every copy back, so play once the board is up.
  StepUntil([] { return GameManager::CurrentState() == GameState::Playing; });

  for (const char* id : kParticles) {
    engine::LogCapture log;
    auto* copy = Particles::PlayGetParticle(id, nullptr, engine::Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_NE(copy, nullptr) << id;
    EXPECT_FALSE(log.ContainsSubstring("[PARTICLES]")) << id;
    // A copy has to run for a frame before it can be expected to have live particles.
    engine::Engine::Step();
    auto* system = copy->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr) << id;
    EXPECT_TRUE(system->isPlaying()) << id;
    EXPECT_GT(system->particleCount(), 0) << id;
  }
  Particles::ReleaseAll();
}

TEST_F(SystemsAssetsTest, TheShippedFeedbackEffectPlaysItsSequenceFromItsPoolForItsDuration) {
  BootToPlaying();
  // The pool is read from this asset, so Load has to return the same object the game plays from,
  // not a fresh copy.
  auto catalog = engine::Assets::Load<Solvane::ArtToolkit::ParticlesCatalogSO>("particles/ParticlesCatalog.asset.json");
  ASSERT_EQ(catalog->FeedbackPlayers.size(), 1u);
  const engine::Ref<Solvane::ArtToolkit::ParticlesSO>& pop = catalog->FeedbackPlayers.front();
  EXPECT_EQ(pop->Id(), "FEEDBACK_STAR_POP");
  EXPECT_EQ(pop->Type(), Solvane::ArtToolkit::ParticleType::FeedbackPlayer);
  ASSERT_NE(pop->Pool(), nullptr);

  Particles::PlayParticle(pop, nullptr, engine::Vector3(1.0f, 2.0f, 0.0f));
  ASSERT_EQ(pop->Pool()->GetAllActive().size(), 1u);
  auto* copy = pop->Pool()->GetAllActive().front().get();
  auto* player = copy->GetComponent<Solvane::ArtToolkit::FeedbackSequencePlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsPlaying());
  // The asset takes its copies back when the sequence is over, not before.
  EXPECT_FLOAT_EQ(pop->Duration(), player->TotalDuration());
  engine::Transform* star = copy->transform()->Find("Star");
  EXPECT_EQ(star->localScale(), engine::Vector3(0, 0, 1));
  // 15 frames at 60 a second are 0.25 s: the star has grown past its full size and is rising.
  engine::Engine::StepFrames(15);
  EXPECT_GT(star->localScale().x, 1.0f);
  EXPECT_GT(star->localPosition().y, 0.0f);
  // Now 35 frames, about 0.58 s: nearly transparent, yet the sequence still runs. The next frame
  // reaches 0.6 s and the copy goes back.
  engine::Engine::StepFrames(20);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_LT(star->GetComponent<engine::SpriteRenderer>()->color().a, 0.1f);
  engine::Engine::Step();  // 0.6 s
  EXPECT_TRUE(pop->Pool()->GetAllActive().empty());
  EXPECT_FALSE(player->IsPlaying());
  // The pool deactivates a returned copy instead of destroying it, so the pointer can still be
  // read here.
  EXPECT_FALSE(copy->gameObject()->activeSelf());
}

TEST_F(SystemsAssetsTest, TheOtherServicesStartWithTheShippedData) {
  BootToPlaying();
  // The cast gives null for a missing config as well as for one of another type, so this one check
  // covers both.
  EXPECT_NE(dynamic_cast<AnimationsConfigOverrideSO*>(Solvane::ArtToolkit::Animations::Configs()), nullptr);
  EXPECT_NE(Solvane::HapticsCore::Haptics::Provider(), nullptr);
  EXPECT_EQ(Solvane::ArtToolkit::Colors::GetMainColorsCatalog()->Id(), "MAIN");
  // A first run starts with enough coins for two hints.
  EXPECT_EQ(Solvane::Wallet::GetBalance("coin"), 100);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace playtest
