/*
 * Exercises the one process-wide audio device through its states: missing, loopback, closed,
 * reopened and the system's default. Voices and clips are made before, during and after a device's
 * life, to show that they keep their settings without one and sound again when played on the next.
 * Loopback tests pull the mix by hand with RenderLoopback and measure it. Since the device is
 * static state, each test leaves it closed for the next.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSignals.h"
#include "engine/audio/AudioVoice.h"
#include "engine/log/Log.h"

namespace engine::test {
namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioDevice::Close(); }

  static std::shared_ptr<AudioClip> Tone() { return AudioClip::FromSamples("tone", Sine(441.0f, 1.0f), 1, kRate); }
};

// A device name that no back end offers stands in for a machine without a sound card.
constexpr const char* kMissingDevice = "no such output device";

TEST_F(AudioDeviceTest, NoDeviceIsOneErrorAndEverythingElseIsSilent) {
  LogCapture log;
  EXPECT_FALSE(AudioDevice::Open(kMissingDevice));
  // The second failure adds nothing to the log: the count below is still one.
  EXPECT_FALSE(AudioDevice::Open(kMissingDevice));
  EXPECT_FALSE(AudioDevice::IsAvailable());
  EXPECT_EQ(AudioDevice::SampleRate(), 0);
  EXPECT_TRUE(AudioDevice::RenderLoopback(256).empty());

  AudioVoice voice;
  voice.SetClip(Tone());
  voice.SetLoop(true);
  voice.SetVolume(0.5f);
  voice.SetPitch(2.0f);
  voice.Play();
  // Without a device Play has no effect, and the calls after it must neither change that nor log a
  // warning.
  EXPECT_FALSE(voice.IsPlaying());
  voice.Pause();
  voice.UnPause();
  EXPECT_FALSE(voice.IsPaused());
  EXPECT_FLOAT_EQ(voice.Time(), 0.0f);
  voice.Stop();

  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("no output device"));
  EXPECT_TRUE(log.ContainsSubstring("runs silent"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AudioDeviceTest, AVoiceMadeWithoutADeviceSoundsWithItsSettingsOnceOneOpens) {
  AudioVoice voice;
  {
    LogCapture quiet;
    AudioDevice::Open(kMissingDevice);
    voice.SetClip(Tone());
    voice.SetLoop(true);
    voice.SetVolume(0.5f);
    voice.SetPitch(2.0f);
    voice.Play();
  }
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
  // The voice got its clip, loop, volume and pitch while no device was open. Nothing is set again
  // here, so what sounds comes from the settings it kept.
  voice.Play();
  // The first 2048 frames are thrown away so that the start of playback stays out of the
  // measurement.
  AudioDevice::RenderLoopback(2048);
  const auto mix = AudioDevice::RenderLoopback(kRate / 2);
  // Pitch 2 turns 441 Hz into 882 Hz. Half a second holds 441 periods, so 882 crossings.
  EXPECT_NEAR(ZeroCrossings(mix), 882, 10);

  AudioVoice reference;
  reference.SetClip(voice.Clip());
  reference.SetLoop(true);
  voice.Stop();
  reference.Play();
  AudioDevice::RenderLoopback(2048);
  // The reference plays the same clip at the default volume and pitch. Pitch leaves a sine's level
  // alone, so the ratio shows the volume of 0.5.
  EXPECT_NEAR(Rms(mix) / Rms(AudioDevice::RenderLoopback(kRate / 2)), 0.5f, 0.02f);
}

TEST_F(AudioDeviceTest, CloseSilencesVoicesAndAReopenedDevicePlaysThemAgain) {
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
  auto clip = Tone();
  AudioVoice voice;
  voice.SetClip(clip);
  voice.SetLoop(true);
  voice.Play();
  AudioDevice::RenderLoopback(1024);
  ASSERT_TRUE(voice.IsPlaying());

  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::IsAvailable());
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.Clip(), clip);

  // Reopened with another rate and channel count, so nothing may depend on the first device's
  // format.
  ASSERT_TRUE(AudioDevice::OpenLoopback(22050, 1));
  EXPECT_EQ(AudioDevice::Channels(), 1);
  // A new device does not resume what was playing; the voice needs its own Play.
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  AudioDevice::RenderLoopback(1024);
  // The mix is mono, so Rms is told 1 channel; its default of 2 would skip every other sample.
  EXPECT_GT(Rms(AudioDevice::RenderLoopback(22050 / 4), 1), 0.1f);
}

TEST_F(AudioDeviceTest, ClipsAndVoicesMayOutliveTheDevice) {
  auto voice = std::make_unique<AudioVoice>();
  auto clip = Tone();
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
  voice->SetClip(clip);
  voice->Play();
  // The device goes first, so the clip and the voice are released with none open.
  AudioDevice::Close();
  clip.reset();
  voice.reset();
  EXPECT_FALSE(AudioDevice::IsAvailable());
}

// A voice takes a source when it first plays and gives it back when it goes.
TEST_F(AudioDeviceTest, SourcesAndBuffersAreCountedWhileTheyLive) {
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
  EXPECT_EQ(AudioDevice::SourceCount(), 0u);
  auto clip = Tone();
  auto voice = std::make_unique<AudioVoice>();
  voice->SetClip(clip);
  // Setting a clip takes no source yet; the first Play does.
  EXPECT_EQ(AudioDevice::SourceCount(), 0u);
  voice->Play();
  EXPECT_EQ(AudioDevice::SourceCount(), 1u);
  // At least one, which leaves open how many buffers a clip is split into.
  EXPECT_GE(AudioDevice::BufferCount(), 1u);
  voice.reset();
  EXPECT_EQ(AudioDevice::SourceCount(), 0u);
  AudioDevice::Close();
  EXPECT_EQ(AudioDevice::SourceCount(), 0u);
  // `clip` is still alive here, so closing the device itself must free the buffers.
  EXPECT_EQ(AudioDevice::BufferCount(), 0u);
}

TEST_F(AudioDeviceTest, ALaterFailureIsReportedAgainAfterADeviceWorked) {
  LogCapture log;
  AudioDevice::Open(kMissingDevice);
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
  AudioDevice::Open(kMissingDevice);
  // Repeated failures are reported once, but the successful opening in between makes the next one
  // news again.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(AudioDeviceTest, LoopbackRejectsOtherChannelCounts) {
  LogCapture log;
  // Other tests open loopback with one and two channels; six is refused, with an error and no
  // device left open.
  EXPECT_FALSE(AudioDevice::OpenLoopback(kRate, 6));
  EXPECT_FALSE(AudioDevice::IsAvailable());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(AudioDeviceTest, DefaultDeviceOpensWithTheSilentBackEnd) {
  if (!AudioDevice::Open()) GTEST_SKIP() << "no output device here; CTest selects OpenAL's silent back end";
  EXPECT_TRUE(AudioDevice::IsAvailable());
  EXPECT_FALSE(AudioDevice::IsLoopback());
  EXPECT_GT(AudioDevice::SampleRate(), 0);
  // Loopback rendering yields nothing on a real output, which plays the mix itself.
  EXPECT_TRUE(AudioDevice::RenderLoopback(256).empty());

  AudioVoice voice;
  voice.SetClip(Tone());
  voice.SetLoop(true);
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  voice.Pause();
  EXPECT_TRUE(voice.IsPaused());
}

}  // namespace
}  // namespace engine::test
