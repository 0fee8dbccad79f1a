#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/AudioSignals.h"

namespace engine::test {

// Every test mixes into memory, so what the voices do can be heard as samples.
class LoopbackFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels)); }
  void TearDown() override { AudioDevice::Close(); }

  static std::vector<float> Mix(float seconds) {
    return AudioDevice::RenderLoopback(static_cast<int>(seconds * kRate));
  }
  // Lets gain and pitch changes, which the mixer ramps in, settle before a measurement.
  static std::vector<float> SettledMix(float seconds) {
    Mix(0.05f);
    return Mix(seconds);
  }
  static std::shared_ptr<AudioClip> Tone(float seconds = 1.0f, float hz = 441.0f) {
    return AudioClip::FromSamples("tone", Sine(hz, seconds), 1, kRate);
  }
  static AudioVoice Voice(std::shared_ptr<AudioClip> clip, bool loop = true) {
    AudioVoice voice;
    voice.SetClip(std::move(clip));
    voice.SetLoop(loop);
    return voice;
  }
};

}  // namespace engine::test
