#pragma once
// Decoded sound data, shared by every voice that plays it. Clips are compared by identity:
// a voice's current clip is the very object it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Decodes a WAV or OGG file (anything libsndfile reads) of one or two channels. Null on
  // failure, with an error naming the file. The clip is named after the file, without extension.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // From interleaved samples in -1..1 (louder values are clipped). Null on bad arguments.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                int channels, int frequency);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  size_t Frames() const { return frames_; }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(frequency_); }

 private:
  friend class AudioVoice;

  // The samples of the file the clip was loaded from; logs why not.
  std::optional<std::vector<int16_t>> Decode() const;

  AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int frequency);
  // The device buffer holding the samples, uploaded on first use with each device; 0 without one.
  unsigned Buffer() const;

  std::string name_;
  // A clip loaded from a file holds its samples only on their way to the device.
  mutable std::string path_;
  mutable std::vector<int16_t> pcm_;
  mutable size_t frames_;
  mutable bool uploaded_ = false;
  int channels_;
  int frequency_;
  mutable unsigned buffer_ = 0;
  mutable uint64_t bufferGeneration_ = 0;
};

}  // namespace engine
