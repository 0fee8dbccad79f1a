/*
 * Drives a voice directly, with no game object around it, and judges it by the samples the
 * loopback device renders. Levels are checked as ratios to a reference reading of the same tone,
 * frequencies by counting zero crossings, and positions by the voice's own clock. Playback moves
 * on as a test renders, so expected times are sums of rendered seconds, with 0.05 s more for each
 * settled reading.
 */
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include "engine/audio/LoopbackFixture.h"

namespace engine::test {
namespace {

using AudioVoiceTest = LoopbackFixture;

TEST_F(AudioVoiceTest, VolumeScalesTheRenderedLevel) {
  AudioVoice voice = Voice(Tone());
  voice.Play();
  const float full = Rms(SettledMix(0.25f));
  ASSERT_GT(full, 0.1f);
  for (float volume : {0.5f, 0.25f, 0.1f, 0.0f}) {
    voice.SetVolume(volume);
    // The tolerance shrinks with the volume, and the small constant keeps volume 0 from demanding
    // exact silence: at 0.5 it is 0.0151, at 0 it is 0.0001.
    EXPECT_NEAR(Rms(SettledMix(0.25f)) / full, volume, 0.03f * volume + 1e-4f) << "volume " << volume;
  }
}

TEST_F(AudioVoiceTest, VolumeSetBeforePlayApplies) {
  AudioVoice reference = Voice(Tone());
  reference.Play();
  const float full = Rms(SettledMix(0.25f));
  // Stopped so that it does not add to the level of the second voice.
  reference.Stop();

  AudioVoice quiet = Voice(Tone());
  quiet.SetVolume(0.5f);
  quiet.Play();
  EXPECT_NEAR(Rms(SettledMix(0.25f)) / full, 0.5f, 0.015f);
}

TEST_F(AudioVoiceTest, VoicesAddUp) {
  auto clip = Tone();
  AudioVoice single = Voice(clip);
  single.Play();
  const float full = Rms(SettledMix(0.25f));
  single.Stop();

  AudioVoice a = Voice(clip), b = Voice(clip);
  a.SetVolume(0.5f);
  b.SetVolume(0.5f);
  // Nothing is rendered between the two starts, so the tones run in phase and their amplitudes
  // add: 0.5 + 0.5 gives the level of one full voice. Out of phase the sum would be lower.
  a.Play();
  b.Play();
  EXPECT_NEAR(Rms(SettledMix(0.25f)) / full, 1.0f, 0.03f);
}

TEST_F(AudioVoiceTest, PitchScalesTheFrequency) {
  AudioVoice voice = Voice(Tone());
  voice.Play();
  const int base = ZeroCrossings(SettledMix(0.5f));
  // A sine crosses zero twice per cycle, so 441 Hz over half a second gives 441 crossings.
  ASSERT_NEAR(base, 441, 3);
  // Pitch is relative to the clip and not to the previous setting: 0.5 after 2 must give about 220
  // crossings, not 441.
  for (float pitch : {2.0f, 0.5f, 3.0f}) {
    voice.SetPitch(pitch);
    const int crossings = ZeroCrossings(SettledMix(0.5f));
    EXPECT_NEAR(static_cast<float>(crossings) / static_cast<float>(base), pitch, 0.02f * pitch) << "pitch " << pitch;
  }
}

TEST_F(AudioVoiceTest, VolumeAndPitchAreClampedAndKept) {
  struct Case {
    float asked;
    float volume;
    float pitch;
  };
  // One number is asked of both setters, whose ranges differ: volume 0 to 1, pitch 0.1 to 3. So
  // 1.7 is cut to 1 as a volume but kept as a pitch, and NaN ends at the lower bound of each.
  for (const Case& c : {Case{1.7f, 1.0f, 1.7f}, Case{-0.2f, 0.0f, 0.1f}, Case{5.0f, 1.0f, 3.0f},
                        Case{0.05f, 0.05f, 0.1f}, Case{NAN, 0.0f, 0.1f}}) {
    AudioVoice voice;
    voice.SetVolume(c.asked);
    voice.SetPitch(c.asked);
    EXPECT_FLOAT_EQ(voice.Volume(), c.volume) << c.asked;
    EXPECT_FLOAT_EQ(voice.Pitch(), c.pitch) << c.asked;
  }
}

TEST_F(AudioVoiceTest, PauseSilencesAndUnPauseResumesWhereItWas) {
  AudioVoice voice = Voice(Tone(2.0f), false);
  voice.Play();
  Mix(0.3f);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_GT(Rms(Mix(0.1f)), 0.1f);

  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsPaused());
  const float pausedAt = voice.Time();
  // 0.3 s and 0.1 s have been rendered since the start.
  EXPECT_NEAR(pausedAt, 0.4f, 0.05f);
  EXPECT_LT(Rms(SettledMix(0.3f)), 1e-3f);
  EXPECT_FLOAT_EQ(voice.Time(), pausedAt);

  voice.UnPause();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_GT(Rms(SettledMix(0.1f)), 0.1f);
  // The settled reading renders 0.05 s and then 0.1 s, hence 0.15 s past the pause; the 0.35 s
  // rendered while paused does not count.
  EXPECT_NEAR(voice.Time(), pausedAt + 0.15f, 0.05f);

  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FALSE(voice.IsPaused());
  EXPECT_LT(Rms(SettledMix(0.1f)), 1e-3f);
}

TEST_F(AudioVoiceTest, UnPauseDoesNotStartAStoppedOrFreshVoice) {
  AudioVoice fresh = Voice(Tone());
  fresh.UnPause();
  EXPECT_FALSE(fresh.IsPlaying());

  fresh.Play();
  fresh.Stop();
  fresh.UnPause();
  EXPECT_FALSE(fresh.IsPlaying());
  EXPECT_LT(Rms(Mix(0.1f)), 1e-3f);
}

TEST_F(AudioVoiceTest, LoopDecidesWhetherAShortClipOutlivesItsLength) {
  for (bool loop : {true, false}) {
    AudioVoice voice = Voice(Tone(0.1f), loop);
    voice.Play();
    // Over three times the clip's length, so a voice that does not loop ended long ago.
    Mix(0.35f);
    EXPECT_EQ(voice.IsPlaying(), loop) << "loop " << loop;
    EXPECT_EQ(Rms(Mix(0.1f)) > 0.1f, loop) << "loop " << loop;
    voice.Stop();
  }
}

TEST_F(AudioVoiceTest, LoopCanBeSwitchedOffWhilePlaying) {
  AudioVoice voice = Voice(Tone(0.1f), true);
  voice.Play();
  // Leaves the voice halfway through its third pass; with looping off it has 0.05 s left, which
  // the next 0.15 s covers.
  Mix(0.25f);
  voice.SetLoop(false);
  Mix(0.15f);
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, PlayStartsOverFromTheBeginning) {
  AudioVoice voice = Voice(Tone(2.0f), false);
  voice.Play();
  Mix(0.5f);
  voice.Play();
  Mix(0.1f);
  // Had the second Play gone on from where it was, this would read about 0.6.
  EXPECT_NEAR(voice.Time(), 0.1f, 0.03f);

  voice.Pause();
  // Play on a paused voice also starts from the beginning, where UnPause would resume.
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  Mix(0.1f);
  EXPECT_NEAR(voice.Time(), 0.1f, 0.03f);
}

TEST_F(AudioVoiceTest, SetTimeMovesAPlayingVoice) {
  AudioVoice voice = Voice(Tone(2.0f), false);
  // A voice that is not playing ignores the new time, and it does not carry over to the next Play.
  voice.SetTime(1.0f);
  EXPECT_FLOAT_EQ(voice.Time(), 0.0f);
  voice.Play();
  voice.SetTime(1.5f);
  Mix(0.1f);
  EXPECT_NEAR(voice.Time(), 1.6f, 0.03f);
}

TEST_F(AudioVoiceTest, SettingAClipStopsThePlayingOneAndKeepsItsIdentity) {
  auto first = Tone();
  // Twice the frequency, so the crossing count at the end tells which clip is heard.
  auto second = Tone(1.0f, 882.0f);
  AudioVoice voice = Voice(first);
  voice.Play();
  Mix(0.1f);

  voice.SetClip(second);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.Clip(), second);
  EXPECT_NE(voice.Clip(), first);
  EXPECT_LT(Rms(SettledMix(0.1f)), 1e-3f);

  voice.Play();
  EXPECT_NEAR(ZeroCrossings(SettledMix(0.5f)), 882, 4);
}

TEST_F(AudioVoiceTest, PlayWithoutAClipDoesNothing) {
  AudioVoice voice;
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  voice.SetClip(Tone());
  voice.Play();
  voice.SetClip(nullptr);
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, MovedVoiceKeepsPlaying) {
  AudioVoice voice = Voice(Tone());
  voice.SetVolume(0.5f);
  voice.Play();
  // Covers move construction here and move assignment below; the sound has to survive both.
  AudioVoice moved = std::move(voice);
  EXPECT_TRUE(moved.IsPlaying());
  EXPECT_FLOAT_EQ(moved.Volume(), 0.5f);
  AudioVoice target;
  target = std::move(moved);
  EXPECT_TRUE(target.IsPlaying());
  EXPECT_GT(Rms(Mix(0.1f)), 0.05f);
}

TEST_F(AudioVoiceTest, DestroyedVoiceFallsSilent) {
  {
    AudioVoice voice = Voice(Tone());
    voice.Play();
    Mix(0.1f);
  }
  EXPECT_LT(Rms(SettledMix(0.1f)), 1e-3f);
}

}  // namespace
}  // namespace engine::test
