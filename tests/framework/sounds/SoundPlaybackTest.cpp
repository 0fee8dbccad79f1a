/*
 * Exercises play requests from id lookup to the source that sounds: which source is picked, which
 * clip, pitch and loop flag it gets, how music fades from one track to the next, and what is
 * logged when a request cannot be met. Two clocks matter here. Engine steps move unscaled time,
 * fades and the pitch reset delay, while rendering the loopback device moves the playback
 * positions, so a test advances only the one it needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SoundTest.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace soundtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundPlaybackTest : public SoundTest {
 protected:
  // Records the three start events in one list with the channel in front of the id, so order
  // across channels shows and a request that starts nothing leaves no entry.
  void RecordStarts() {
    Sound::OnMusicStarted.Add(engine::EventKey(), [this](const std::string& id) { starts_.push_back("music " + id); });
    Sound::OnSFXPlayed.Add(engine::EventKey(), [this](const std::string& id) { starts_.push_back("sfx " + id); });
    Sound::OnAmbienceStarted.Add(engine::EventKey(),
                                 [this](const std::string& id) { starts_.push_back("ambience " + id); });
  }
  std::vector<std::string> starts_;
};

TEST_F(SoundPlaybackTest, EveryPlayRequestBeforeInitializeOnlyWarns) {
  engine::LogCapture log;
  Sound::PlaySFX("sfx_clap");
  Sound::PlayMusic("music_main");
  Sound::PlayAmbience("wind");
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ElementsAre("[SOUND] Sound system not initialized!", "[SOUND] Sound system not initialized!",
                          "[SOUND] Sound system not initialized!"));
}

TEST_F(SoundPlaybackTest, IdsAreMatchedInFormattedFormAndWarningsQuoteTheCallersId) {
  SoundSO* music = Asset("Music Main");
  SoundSO* placed = Asset("SFX Emoji Placed");
  Start(Catalog({music}, {placed}, {}));
  RecordStarts();
  engine::LogCapture log;

  // The asset's "Music Main" and this "music_main" both format to MUSIC_MAIN, upper case with
  // underscores for spaces, which is also the form the events carry.
  Sound::PlayMusic("music_main", 0.0f);
  Sound::PlaySFX("sfx_emoji placed");
  Sound::PlaySFX("sfx_nope");
  Sound::PlayMusic("Music Other");
  Sound::PlayAmbience("wind");

  EXPECT_THAT(starts_, ElementsAre("music MUSIC_MAIN", "sfx SFX_EMOJI_PLACED"));
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ElementsAre("[SOUND] Sound 'sfx_nope' not found", "[SOUND] Sound 'Music Other' not found",
                          "[SOUND] Sound 'wind' not found"));
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_TRUE(Sfx(0).isPlaying());
}

TEST_F(SoundPlaybackTest, AssetsWithoutAClipWarnInTheirChannelsOwnWording) {
  // An empty name makes one variant with a null clip, whereas {} makes no variants at all; both
  // must end in the null clip warning.
  SoundSO* silentSfx = Asset("sfx_silent", {""});
  silentSfx->pitch = 1.5f;
  Start(Catalog({Asset("music_silent", {})}, {silentSfx}, {Asset("wind", {})}));
  engine::LogCapture log;

  Sound::PlaySFX("sfx_silent");
  Sound::PlayMusic("music_silent");
  Sound::PlayAmbience("wind");

  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ElementsAre("[SOUND] AudioClip 'sfx_silent' is null", "[SOUND] AudioClip music_silent is null",
                          "[SOUND] AudioClip wind is null"));
  // The effect source got its pitch before the clip was found missing, and nothing else.
  EXPECT_FLOAT_EQ(Sfx(0).pitch(), 1.5f);
  EXPECT_EQ(Sfx(0).clip(), nullptr);
  EXPECT_FALSE(Sfx(0).isPlaying());
}

TEST_F(SoundPlaybackTest, EffectsTakeTheFirstIdleSourceAndCutOffTheFirstWhenAllAreBusy) {
  SoundSO* click = Asset("sfx_click", {"tone"}, 5.0f);
  SoundSO* clap = Asset("sfx_clap", {"tone"}, 5.0f);
  Start(Catalog({}, {click, clap}, {}));
  // Ten plays fill the fixture's default pool of ten, and 5 s tones keep every source busy through
  // the 1 s render below.
  for (int i = 0; i < 10; ++i) Sound::PlaySFX("sfx_click");
  for (size_t i = 0; i < 10; ++i) ASSERT_TRUE(Sfx(i).isPlaying()) << i;
  Render(1.0f);

  Sound::PlaySFX("sfx_clap");
  EXPECT_EQ(Sfx(0).clip(), clap->clips[0].clip);
  EXPECT_LT(Sfx(0).time(), 0.1f);  // restarted from the beginning
  EXPECT_FALSE(Sfx(0).loop());

  // With a source idle in the middle of the pool, the next play must go there and leave source 0
  // alone.
  Sfx(4).Stop();
  Sound::PlaySFX("sfx_clap");
  EXPECT_EQ(Sfx(4).clip(), clap->clips[0].clip);
}

TEST_F(SoundPlaybackTest, EffectsNeverLoopWhateverTheAssetSays) {
  SoundSO* loopy = Asset("sfx_loopy", {"tone"}, 0.1f);
  loopy->loop = true;
  Start(Catalog({}, {loopy}, {}));
  Sound::PlaySFX("sfx_loopy");
  EXPECT_FALSE(Sfx(0).loop());
  // Twice the length of the 0.1 s tone: a looping source would still be playing.
  Render(0.2f);
  EXPECT_FALSE(Sfx(0).isPlaying());
}

TEST_F(SoundPlaybackTest, StackedPitchClimbsPerPlayAndStartsOverAfterTheResetDelay) {
  SoundSO* coin = Asset("sfx_coin");
  coin->pitchStack = true;
  Start(Catalog({}, {coin}, {}));
  // Unscaled times 0, 1, 2 and 4 s: the gap of 2 s exceeds the 1.5 s reset delay.
  struct Play {
    float at;
    float pitch;
  };
  // Each play adds 0.05 to a pitch of 1, giving 1.05, 1.10 and 1.15. The 2 s gap starts over at
  // 1.05, and the last gap of exactly 1.5 s continues to 1.10, so the delay has to be exceeded,
  // not just reached.
  const Play plays[] = {{0.0f, 1.05f}, {1.0f, 1.10f}, {2.0f, 1.15f}, {4.0f, 1.05f}, {5.5f, 1.10f}};
  float now = 0.0f;
  for (const Play& p : plays) {
    // Quarter-second frames add up exactly in binary, which the 1.5 s boundary case depends on.
    StepFor(p.at - now, 0.25f);
    now = p.at;
    ASSERT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), p.at);
    // Frees source 0 so that the next play lands there again; the pitch stack has to outlive the
    // stop.
    Sound::StopAllSFX();
    Sound::PlaySFX("sfx_coin");
    EXPECT_NEAR(Sfx(0).pitch(), p.pitch, 1e-5f) << "at " << p.at;  // 5.5 s: exactly 1.5 s keeps stacking
  }
}

TEST_F(SoundPlaybackTest, StackedPitchStopsAtMaxPitchAndBelongsToTheId) {
  SoundSO* coin = Asset("sfx_coin");
  coin->pitchStack = true;
  // The steps give 1.3, 1.6 and 1.9, and the fourth would be 2.2 but is held at 2.0.
  coin->pitchIncreaseStep = 0.3f;
  coin->maxPitch = 2.0f;
  Start(Catalog({}, {coin}, {}));
  std::vector<float> pitches;
  for (int i = 0; i < 5; ++i) {
    Sound::PlaySFX(i % 2 ? "SFX COIN" : "sfx_coin");  // one id in two spellings: one stack
    // Earlier copies are still playing because nothing is rendered, so play i is found on source
    // i.
    pitches.push_back(Sfx(static_cast<size_t>(i)).pitch());
  }
  EXPECT_THAT(pitches, ElementsAre(::testing::FloatEq(1.3f), ::testing::FloatEq(1.6f), ::testing::FloatEq(1.9f),
                                   ::testing::FloatEq(2.0f), ::testing::FloatEq(2.0f)));
}

TEST_F(SoundPlaybackTest, UnstackedPitchSpreadsWithinThePitchModifier) {
  SoundSO* pop = Asset("sfx_pop");
  pop->pitch = 1.2f;
  pop->pitchModifier = 0.1f;
  Start(Catalog({}, {pop}, {}));
  // A fixed seed makes the 200 draws repeatable, so the bounds near the edges cannot fail by
  // chance.
  engine::Random::InitState(7);
  float low = 10.0f, high = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Sound::StopAllSFX();
    Sound::PlaySFX("sfx_pop");
    low = std::min(low, Sfx(0).pitch());
    high = std::max(high, Sfx(0).pitch());
  }
  EXPECT_GE(low, 1.1f - 1e-6f);
  EXPECT_LE(high, 1.3f + 1e-6f);
  // The allowed range is 1.2 plus or minus 0.1. These two bounds make sure the draws come near
  // both ends instead of clustering around the base pitch.
  EXPECT_LT(low, 1.12f);
  EXPECT_GT(high, 1.28f);
}

TEST_F(SoundPlaybackTest, SwitchingMusicFadesOutStopsThenFadesTheNewTrackIn) {
  SoundSO* first = Asset("music_a", {"tone"}, 3.0f);
  SoundSO* second = Asset("music_b", {"tone"}, 3.0f);
  // Loop flag and pitch differ from the first track's, so the checks after the switch show that
  // the shared music source was set up anew.
  second->loop = false;
  second->pitch = 1.25f;
  Start(Catalog({first, second}, {}, {}));
  RecordStarts();
  engine::Engine::Step(kFrame);
  Sound::PlayMusic("music_a", 0.5f);
  StepFor(0.75f);
  ASSERT_FLOAT_EQ(Fade(Music()), 1.0f);

  // Frames of 1/16 s against a 0.5 s fade move the level by 0.125 a step: 0.875 within this call,
  // then 0.375 after four more frames.
  Sound::PlayMusic("music_b", 0.5f);
  EXPECT_EQ(Music().clip(), first->clips[0].clip);  // the old track is still fading out
  EXPECT_FLOAT_EQ(Fade(Music()), 0.875f);           // the first step ran within the call
  StepFor(0.25f);
  EXPECT_FLOAT_EQ(Fade(Music()), 0.375f);
  EXPECT_EQ(Music().clip(), first->clips[0].clip);
  // Three frames to reach 0, one more to stop and start the new track one step up.
  StepFor(0.25f);
  EXPECT_EQ(Music().clip(), second->clips[0].clip);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FALSE(Music().loop());
  EXPECT_FLOAT_EQ(Music().pitch(), 1.25f);
  EXPECT_FLOAT_EQ(Fade(Music()), 0.125f);
  // Eight frames, one more than the seven needed from 0.125 to 1, so the level must also stop at
  // 1.
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);
  EXPECT_THAT(starts_, ElementsAre("music MUSIC_A", "music MUSIC_B"));
}

TEST_F(SoundPlaybackTest, TheTrackAlreadyPlayingIsLeftAlone) {
  SoundSO* music = Asset("music_main", {"tone"}, 3.0f);
  Start(Catalog({music}, {}, {}));
  RecordStarts();
  Sound::PlayMusic("music_main", 0.0f);
  Render(0.5f);
  const float position = Music().time();
  // A level of 0.3 acts as a marker: a fade started by the repeated request would move it.
  Sound::SoftFocusMusic(0.3f, 0.0f);

  Sound::PlayMusic("music_main", 0.5f);
  // Longer than the requested 0.5 s fade. Stepping does not render audio, so the playback position
  // can be compared exactly.
  StepFor(1.0f);
  EXPECT_FLOAT_EQ(Music().time(), position);
  EXPECT_FLOAT_EQ(Fade(Music()), 0.3f);
  EXPECT_THAT(starts_, ElementsAre("music MUSIC_MAIN"));
}

TEST_F(SoundPlaybackTest, TheVeryFirstTrackAndAFreshAmbienceSoundAtFullLevelAtOnce) {
  SoundSO* music = Asset("music_main");
  SoundSO* wind = Asset("wind");
  Start(Catalog({music}, {}, {wind}));
  engine::Engine::Step(kFrame);
  Sound::PlayMusic("music_main", 0.5f);
  Sound::PlayAmbience("wind", 0.5f);
  // No frame has run since the requests, so a 0.5 s fade from silence would still read below 1.
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
  EXPECT_FLOAT_EQ(Ambience(0).volume(), 1.0f);
}

TEST_F(SoundPlaybackTest, AmbienceTakesIdleSourcesSoOneSoundCanPlaySeveralTimes) {
  SoundSO* wind = Asset("wind", {"tone"}, 2.0f);
  wind->loop = false;
  wind->pitch = 0.9f;
  Start(Catalog({}, {}, {wind}), 10, 2);
  RecordStarts();
  Sound::PlayAmbience("wind", 0.0f);
  Sound::PlayAmbience("WIND", 0.0f);

  EXPECT_TRUE(Ambience(0).isPlaying());
  EXPECT_TRUE(Ambience(1).isPlaying());
  EXPECT_FALSE(Ambience(0).loop());
  EXPECT_FLOAT_EQ(Ambience(0).pitch(), 0.9f);
  // Ambience copies of one id split the volume as effects do, here 1 / 2.
  EXPECT_FLOAT_EQ(Ambience(0).volume(), 0.5f);
  EXPECT_THAT(starts_, ElementsAre("ambience WIND", "ambience WIND"));

  // With every source busy, the first one is taken over.
  Render(1.0f);
  Sound::PlayAmbience("wind", 0.0f);
  // The source had played 1 s of its 2 s tone, so a position near 0 means it was restarted.
  EXPECT_LT(Ambience(0).time(), 0.1f);
}

TEST_F(SoundPlaybackTest, AnAssetWithOneClipAlwaysGivesThatClipAndNoneGivesNothing) {
  SoundSO* one = Asset("one");
  SoundSO* none = Asset("none", {});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(one->GetRandomClip(), one->clips[0].clip);
  EXPECT_EQ(none->GetRandomClip(), nullptr);
  SoundSO* many = Asset("many", {"a", "b", "c"});
  std::set<const engine::AudioClip*> seen;
  // If the three clips are drawn evenly, 100 draws miss one with a chance of about 3 * (2/3)^100,
  // so no seed is needed.
  for (int i = 0; i < 100; ++i) seen.insert(many->GetRandomClip().get());
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoundPlaybackTest, AMissingCatalogueIsReportedAndTheGameRunsSilent) {
  engine::LogCapture log;
  Start(nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  Sound::PlaySFX("sfx_clap");
  // The wording matters: "not found" rather than "not initialized" shows that the service did
  // start without a catalogue.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SOUND] Sound 'sfx_clap' not found"));
}

}  // namespace
}  // namespace soundtest
