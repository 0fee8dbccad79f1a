/*
 * Checks how fades, ducks, pauses and stops on the music, ambience and effect channels combine.
 * Operations act on a fade multiplier per source; tests move time forward by frames and then read
 * that multiplier, the resulting volume and the play state. A fade takes its first step inside the
 * call that starts it, and fades on one source can overlap, so the order of calls matters. The
 * expected fractions fit a frame of 1/16 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoundTest.h"
#include "engine/log/Log.h"

namespace soundtest {
namespace {

class SoundFadesTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The clips last 5 s and the music loops, so a source that stops during a test was stopped by
    // a call and not by its clip ending.
    music_ = Asset("music_main", {"tone"}, 5.0f);
    music_->loop = true;
    other_ = Asset("music_other", {"tone"}, 5.0f);
    chime_ = Asset("sfx_chime", {"tone"}, 5.0f);
    wind_ = Asset("wind", {"tone"}, 5.0f);
    // Three effect sources and two ambience sources, which the index checks below rely on.
    Start(Catalog({music_, other_}, {chime_}, {wind_}), 3, 2);
    engine::Engine::Step(kFrame);
  }
  // What the game's level start asks for.
  static void LevelStart() {
    // The order matters: the first call drops the multiplier to 0 and starts it rising, and the
    // other two build on the value they find.
    Sound::ResumeMusic(0.5f);
    Sound::SoftResumeMusic(0.25f);
    Sound::PlayMusic("music_main", 0.5f);
  }

  SoundSO* music_ = nullptr;
  SoundSO* other_ = nullptr;
  SoundSO* chime_ = nullptr;
  SoundSO* wind_ = nullptr;
};

TEST_F(SoundFadesTest, FirstLevelStartFadesTheTrackInFromSilence) {
  // Step by step: 0.125, then 0.125 + 0.875 / 4 = 0.34375, then 0.34375 + 0.65625 / 8 =
  // 0.42578125.
  LevelStart();
  EXPECT_TRUE(Music().isPlaying());
  // Three fades from one frame each: 0 -> 1/8, then a quarter of the rest, then an eighth.
  EXPECT_FLOAT_EQ(Music().volume(), 0.42578125f);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
}

TEST_F(SoundFadesTest, LaterLevelStartsDipTheRunningTrackWithoutRestartingIt) {
  Sound::PlayMusic("music_main", 0.0f);
  Render(1.0f);
  // Render advances playback, while StepFor advances frames and fades. An unchanged position at
  // the end therefore shows that the track was not restarted.
  const float position = Music().time();

  LevelStart();
  EXPECT_FLOAT_EQ(Fade(Music()), 0.34375f);  // no third fade: the track is already playing
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);
  EXPECT_FLOAT_EQ(Music().time(), position);
}

TEST_F(SoundFadesTest, DucksHoldUntilTheNextRestore) {
  Sound::PlayMusic("music_main", 0.0f);
  Sound::SoftFocusMusic(0.3f, 0.5f);
  StepFor(2.0f);
  EXPECT_FLOAT_EQ(Music().volume(), 0.3f);

  // A duck to silence keeps playing; a restore starts from wherever the duck had got to.
  Sound::SoftFocusMusic(0.0f, 0.5f);
  // Two frames plus the step taken in the call make 3 of the 8 steps of a 0.5 s fade: 0.3 * 5/8 =
  // 0.1875.
  StepFor(0.125f);
  const float midway = Fade(Music());
  EXPECT_FLOAT_EQ(midway, 0.3f * (1.0f - 3.0f / 8.0f));
  // Adds a quarter of the remaining 0.8125, giving 0.390625. The restore then needs 3 more frames
  // and the older duck 5, so the duck writes last.
  Sound::SoftResumeMusic(0.25f);
  EXPECT_FLOAT_EQ(Fade(Music()), midway + (1.0f - midway) * 0.25f);
  StepFor(1.0f);
  EXPECT_TRUE(Music().isPlaying());
  // The two fades ran side by side and the duck finished last, so its target stands.
  EXPECT_FLOAT_EQ(Fade(Music()), 0.0f);
}

TEST_F(SoundFadesTest, SoftResumeAfterACompletedDuckBringsTheMusicBack) {
  Sound::PlayMusic("music_main", 0.0f);
  Sound::SoftFocusMusic(0.0f, 0.5f);
  StepFor(1.0f);
  EXPECT_LT(Heard(), 1e-3f);
  EXPECT_TRUE(Music().isPlaying());
  Sound::SoftResumeMusic(0.25f);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);
  EXPECT_GT(Heard(), 0.05f);
}

TEST_F(SoundFadesTest, PauseOnSilentMusicDoesNothingAndResumeOnANeverPlayedSourceFadesNothing) {
  // Nothing is playing, so the pause must leave the multiplier at 1 and not fade it down.
  Sound::PauseMusic(0.5f);
  StepFor(1.0f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);

  // Resume does act on a source that never played: the multiplier drops to 0 and rises again, but
  // playback does not start.
  Sound::ResumeMusic(0.5f);
  EXPECT_LT(Fade(Music()), 0.2f);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);
  EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SoundFadesTest, ImmediatePauseKeepsTheMultiplierAndResumeRisesFromZero) {
  Sound::PlayMusic("music_main", 0.0f);
  // With no fade time the source is paused within the call, and the multiplier is not lowered on
  // the way.
  Sound::PauseMusic(0.0f);
  EXPECT_TRUE(Music().isPaused());
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);

  Sound::ResumeMusic(0.5f);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Fade(Music()), 0.125f);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 1.0f);
}

TEST_F(SoundFadesTest, APauseWaitingForItsFadeWinsOverAnEarlierResume) {
  Sound::PlayMusic("music_main", 0.0f);
  Sound::PauseMusic(0.5f);
  StepFor(0.1875f);
  // Comes 3 frames into the 8-frame pause fade. Resume does not cancel the pending pause, which
  // still takes effect when its own time is up.
  Sound::ResumeMusic(0.5f);
  StepFor(0.5f);
  EXPECT_TRUE(Music().isPaused());
  StepFor(1.0f);
  EXPECT_TRUE(Music().isPaused());
  EXPECT_LT(Heard(), 1e-3f);
}

TEST_F(SoundFadesTest, AStoppedTrackStartsOverFromTheBeginningAndFadesInFromZero) {
  Sound::PlayMusic("music_main", 0.0f);
  Render(1.0f);
  Sound::StopMusic(0.5f);
  // Runs past the 0.5 s fade, after which the source is stopped and its multiplier left at 0.
  StepFor(0.75f);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Fade(Music()), 0.0f);

  Sound::PlayMusic("music_main", 0.5f);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_LT(Music().time(), 0.1f);
  EXPECT_FLOAT_EQ(Fade(Music()), 0.125f);
}

TEST_F(SoundFadesTest, APausedTrackCountsAsNotPlayingForPlayMusic) {
  Sound::PlayMusic("music_main", 0.0f);
  Sound::PauseMusic(0.5f);
  StepFor(0.75f);
  ASSERT_TRUE(Music().isPaused());
  ASSERT_FLOAT_EQ(Fade(Music()), 0.0f);

  // A running track would ignore this call; a paused one is started and faded in, 1/8 after the
  // first step.
  Sound::PlayMusic("music_main", 0.5f);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Fade(Music()), 0.125f);
}

TEST_F(SoundFadesTest, StopAllSfxCutsAtOnceAndKeepsTheMultipliers) {
  Sound::PlaySFX("sfx_chime");
  Sound::SoftFocusSFX(0.5f, 0.0f);
  // Effects stop without a fade, so the multiplier of 0.5 set by the duck remains on the source.
  Sound::StopAllSFX();
  EXPECT_FALSE(Sfx(0).isPlaying());
  EXPECT_FLOAT_EQ(Fade(Sfx(0)), 0.5f);
}

TEST_F(SoundFadesTest, SfxDuckTouchesOnlyPlayingSourcesAndTheRestoreTouchesAll) {
  Sound::PlaySFX("sfx_chime");
  Sound::SoftFocusSFX(0.2f, 0.0f);
  // Just one effect is playing, so the idle second source keeps its multiplier of 1.
  EXPECT_FLOAT_EQ(Fade(Sfx(0)), 0.2f);
  EXPECT_FLOAT_EQ(Fade(Sfx(1)), 1.0f);

  // An effect start keeps the source's multiplier: the ducked source plays ducked.
  Sound::StopAllSFX();
  Sound::PlaySFX("sfx_chime");
  Sound::PlaySFX("sfx_chime");
  // An unducked source plays this sound at 0.5, as the next line shows, so the ducked one gives
  // 0.1.
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.2f * 0.5f);
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 0.5f);

  Sound::SoftResumeSFX(0.0f);
  // Covers the third source too, which has not played at all.
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Fade(Sfx(i)), 1.0f) << i;
}

TEST_F(SoundFadesTest, AmbienceChannelPausesResumesStopsAndDucks) {
  Sound::SoftFocusAmbience(0.1f, 0.0f);  // nothing playing: nothing changes
  EXPECT_FLOAT_EQ(Fade(Ambience(0)), 1.0f);

  Sound::PlayAmbience("wind", 0.0f);
  Sound::SoftFocusAmbience(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(Fade(Ambience(0)), 0.5f);
  EXPECT_FLOAT_EQ(Fade(Ambience(1)), 1.0f);

  Sound::PauseAmbience(0.25f);
  StepFor(0.5f);
  EXPECT_TRUE(Ambience(0).isPaused());
  // A paused ambience source may serve the next request.
  Sound::PlayAmbience("wind", 0.0f);
  EXPECT_TRUE(Ambience(0).isPlaying());
  // The earlier pause had faded this source down; a start with zero fade time sets it straight
  // back to 1.
  EXPECT_FLOAT_EQ(Fade(Ambience(0)), 1.0f);

  Sound::StopAmbience(0.0f);
  EXPECT_FALSE(Ambience(0).isPlaying());
  Sound::ResumeAmbience(0.25f);  // every source, playing or not: all drop to 0 and rise
  EXPECT_FALSE(Ambience(0).isPlaying());
  // One frame of a 0.25 s fade gives 0.25, which shows that the idle second source was reset as
  // well.
  EXPECT_LT(Fade(Ambience(1)), 0.5f);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Ambience(1)), 1.0f);
  Sound::SoftFocusAmbience(0.0f, 0.0f);
  Sound::SoftResumeAmbience(0.0f);
  EXPECT_FLOAT_EQ(Fade(Ambience(0)), 1.0f);
}

TEST_F(SoundFadesTest, StopAllSoundsFadesMusicAndAmbienceAndCutsEffects) {
  Sound::PlayMusic("music_main", 0.0f);
  Sound::PlayAmbience("wind", 0.0f);
  Sound::PlaySFX("sfx_chime");
  Sound::StopAllSounds(0.25f);
  EXPECT_FALSE(Sfx(0).isPlaying());
  // Music keeps playing until its fade is over, whereas the effect above was cut inside the call.
  EXPECT_TRUE(Music().isPlaying());
  StepFor(0.5f);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(Ambience(0).isPlaying());
  EXPECT_FLOAT_EQ(Fade(Music()), 0.0f);
  EXPECT_FLOAT_EQ(Fade(Ambience(0)), 0.0f);
}

TEST_F(SoundFadesTest, FadesRunOnUnscaledTimeWhileTheGameIsPaused) {
  Sound::PlayMusic("music_main", 0.0f);
  // Scaled time now stands still, so a fade that used it would stay at its first step.
  engine::Time::setTimeScale(0.0f);
  Sound::SoftFocusMusic(0.0f, 0.5f);
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(Fade(Music()), 0.0f);
}

TEST(SoundFadesBeforeInitialize, EveryOperationDoesNothing) {
  // There is no fixture here, so the test resets the shared state itself, before and after.
  testsupport::ResetStatics();
  engine::LogCapture log;
  Sound::PauseMusic();
  Sound::ResumeMusic();
  Sound::StopMusic();
  Sound::PauseAmbience();
  Sound::ResumeAmbience();
  Sound::StopAmbience();
  Sound::StopAllSFX();
  Sound::StopAllSounds();
  Sound::SoftFocusMusic(0.0f, 0.5f);
  Sound::SoftFocusAmbience(0.0f, 0.5f);
  Sound::SoftFocusSFX(0.0f, 0.5f);
  Sound::SoftResumeMusic(0.5f);
  Sound::SoftResumeAmbience(0.5f);
  Sound::SoftResumeSFX(0.5f);
  // Gives any fade or delayed stop that was started by mistake a second to act or log something.
  engine::Engine::StepFrames(60);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(Sound::MusicSource().IsSet());
  testsupport::ResetStatics();
}

}  // namespace
}  // namespace soundtest
