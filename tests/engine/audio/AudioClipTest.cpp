/*
 * Checks how clips come into being, from WAV and Ogg files or from samples in memory, and what
 * they sound like once played. Most sound tests play a clip through a voice on a loopback device,
 * render the mix and measure its level and its zero crossings. Failure tests capture the log and
 * expect no clip, or a silent one, with an error naming the file or clip. Files live in a
 * temporary folder belonging to the fixture.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <unistd.h>

#include "engine/audio/AudioFileWriter.h"
#include "engine/audio/LoopbackFixture.h"
#include "engine/log/Log.h"
#include "support/TempDataFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A RIFF file written byte by byte, so loading is not checked against the library's own writer.
void WriteWav(const fs::path& path, const std::vector<float>& samples, int channels, int rate) {
  // Integers go out in the host's byte order, while RIFF is little-endian, so this needs a
  // little-endian machine. `samples` holds interleaved channels, and its length counts single
  // samples, not frames.
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 22050 Hz mono gives 44100 and 2.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // Samples must stay within -1 to 1 to fit 16 bits. The cast cuts off the fraction, so 0.5
  // becomes 16383.
  for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(s * 32767.0f)));
}

class AudioClipTest : public LoopbackFixture {
 protected:
  // `folder_` must stay declared before `dir_`, which is initialised from it.
  testsupport::TempDataFolder folder_{"audio-clip"};
  const fs::path dir_ = folder_.path();
};

TEST_F(AudioClipTest, LoadsAWavFileAndPlaysItAtItsOwnRate) {
  const fs::path path = dir_ / "pickup.wav";
  WriteWav(path, Sine(441.0f, 0.5f, 22050), 1, 22050);

  auto clip = AudioClip::Load(path.string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "pickup");
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);

  AudioVoice voice = Voice(clip);
  voice.Play();
  const auto mix = SettledMix(0.25f);
  // 441 Hz for 0.25 s is 110.25 periods with two crossings each, about 220. Played at 44100 Hz
  // instead, the tone would be an octave higher and give about 441.
  EXPECT_NEAR(ZeroCrossings(mix), 220, 3);
  voice.Stop();

  // The fixture's in-memory tone gives the level to compare with. The file's voice is stopped
  // first so that the two do not add up.
  AudioVoice inMemory = Voice(Tone());
  inMemory.Play();
  EXPECT_NEAR(Rms(mix) / Rms(SettledMix(0.25f)), 1.0f, 0.03f);
}

TEST_F(AudioClipTest, LoadsAStereoOggFile) {
  const fs::path path = dir_ / "music_main.ogg";
  ASSERT_TRUE(AudioFileWriter::Write(path.string(), Sine(441.0f, 1.0f, kRate, 2), 2, kRate));

  auto clip = AudioClip::Load(path.string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "music_main");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), kRate);
  // The tolerance is wider than for the WAV file, which stores its frames exactly.
  EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);

  AudioVoice voice = Voice(clip);
  voice.Play();
  const auto mix = SettledMix(0.5f);
  EXPECT_NEAR(ZeroCrossings(mix), 441, 4);
  // A sine's RMS is its amplitude over the square root of 2, here about 0.354.
  EXPECT_NEAR(Rms(mix), 0.5f / std::sqrt(2.0f), 0.03f);
}

TEST_F(AudioClipTest, UnreadableFilesGiveNoClipAndAnErrorNamingTheFile) {
  const fs::path garbage = dir_ / "garbage.wav";
  std::ofstream(garbage) << "this is not a sound";
  const fs::path surround = dir_ / "surround.wav";
  WriteWav(surround, Sine(441.0f, 0.1f, kRate, 3), 3, kRate);

  for (const fs::path& path : {dir_ / "missing.wav", garbage, surround}) {
    // A fresh capture for each path, so that one error each is what gets counted.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(path.string()), nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
    EXPECT_TRUE(log.ContainsSubstring(path.string())) << path;
  }
}

// Once the device holds a file clip's samples the clip lets its own go: a device opened later
// gets them read again, and a file gone or changed meanwhile leaves the clip silent, not broken.
TEST_F(AudioClipTest, AFileClipPlaysOnADeviceOpenedAfterItsFirstUpload) {
  const fs::path path = dir_ / "pickup.wav";
  WriteWav(path, Sine(441.0f, 0.5f, kRate), 1, kRate);
  auto clip = AudioClip::Load(path.string());
  ASSERT_NE(clip, nullptr);
  AudioVoice voice = Voice(clip);
  voice.Play();
  const float first = Rms(SettledMix(0.2f));
  ASSERT_GT(first, 0.1f);

  AudioDevice::Close();
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
  voice.Play();
  EXPECT_NEAR(Rms(SettledMix(0.2f)) / first, 1.0f, 0.01f);
  // The frame count is still that of the load, 22050, after the samples were let go and read
  // again.
  EXPECT_EQ(clip->Frames(), static_cast<size_t>(kRate / 2));

  struct Case {
    const char* what;
    std::function<void()> change;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"removed", [&] { fs::remove(path); }, "cannot read"},
      {"rewritten shorter", [&] { WriteWav(path, Sine(441.0f, 0.25f, kRate), 1, kRate); }, "changed on disk"},
  };
  for (const Case& c : cases) {
    // Restores the full file, which the case before may have removed or shortened.
    WriteWav(path, Sine(441.0f, 0.5f, kRate), 1, kRate);
    auto changing = AudioClip::Load(path.string());
    AudioVoice played = Voice(changing);
    played.Play();
    // The clip has to be played on the open device before the file changes. Otherwise it would
    // still hold its own samples and never go back to the disk.
    SettledMix(0.05f);
    played.Stop();
    AudioDevice::Close();
    c.change();
    ASSERT_TRUE(AudioDevice::OpenLoopback(kRate, kChannels));
    LogCapture log;
    // Two attempts, yet one error is expected below: the failed reading is reported once, not at
    // each Play.
    played.Play();
    played.Play();
    EXPECT_LT(Rms(SettledMix(0.2f)), 0.01f) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.what;
    EXPECT_TRUE(log.ContainsSubstring(c.error)) << c.what;
    EXPECT_TRUE(log.ContainsSubstring(path.string())) << c.what;
    // Even the file cut to 11025 frames leaves the clip reporting the 22050 it was loaded with.
    EXPECT_EQ(changing->Frames(), static_cast<size_t>(kRate / 2)) << c.what;
  }
}

TEST_F(AudioClipTest, MadeFromSamples) {
  // 8820 interleaved samples are 4410 stereo frames, 0.1 s at 44100 Hz.
  const std::vector<float> stereo(2 * 4410, 0.25f);
  auto clip = AudioClip::FromSamples("beep", stereo, 2, kRate);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "beep");
  EXPECT_EQ(clip->Frames(), 4410u);
  EXPECT_NEAR(clip->Length(), 0.1f, 1e-5f);
}

TEST_F(AudioClipTest, LouderSamplesAreClippedNotWrapped) {
  // The level must match a clip at full scale. Wrapped into 16 bits, 4.0 * 32767 = 131068 would
  // turn into -4, close to silence.
  AudioVoice voice = Voice(AudioClip::FromSamples("loud", std::vector<float>(kRate, 4.0f), 1, kRate));
  AudioVoice reference = Voice(AudioClip::FromSamples("full", std::vector<float>(kRate, 1.0f), 1, kRate));
  voice.Play();
  const float loud = Rms(SettledMix(0.1f));
  voice.Stop();
  reference.Play();
  EXPECT_NEAR(loud / Rms(SettledMix(0.1f)), 1.0f, 0.01f);
}

TEST_F(AudioClipTest, BadSampleLayoutsGiveNoClip) {
  struct Case {
    size_t samples;
    int channels;
    int frequency;
  };
  // In turn: no channels, more than two, an odd sample that leaves half a stereo frame, and a rate
  // of zero.
  for (const Case& c : {Case{100, 0, kRate}, Case{100, 3, kRate}, Case{101, 2, kRate}, Case{100, 1, 0}}) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<float>(c.samples), c.channels, c.frequency), nullptr)
        << c.samples << " samples, " << c.channels << " channels, " << c.frequency << " Hz";
    EXPECT_TRUE(log.ContainsSubstring("bad"));
  }
}

TEST_F(AudioClipTest, WriterRefusesUnknownFormatsNamingTheFile) {
  LogCapture log;
  const std::string path = (dir_ / "tone.mp9").string();
  EXPECT_FALSE(AudioFileWriter::Write(path, Sine(441.0f, 0.1f), 1, kRate));
  EXPECT_TRUE(log.ContainsSubstring(path));
  // A refused format must not leave an empty file behind either.
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace engine::test
