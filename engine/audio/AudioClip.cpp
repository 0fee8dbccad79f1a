#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::vector<int16_t> ToPcm(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
    const float clipped = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lrint(clipped * 32767.0f));
  });
  return pcm;
}

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int frequency)
    : name_(std::move(name)),
      pcm_(std::move(pcm)),
      frames_(pcm_.size() / static_cast<size_t>(channels)),
      channels_(channels),
      frequency_(frequency) {}

AudioClip::~AudioClip() { AudioDevice::DeleteBuffer(buffer_, bufferGeneration_); }

namespace {

// The file opened with its layout read and checked; null (and an error naming it) otherwise.
std::unique_ptr<SNDFILE, SndFileCloser> OpenSound(const std::string& path, SF_INFO& info) {
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    Log::Error(fmt::format("AudioClip: cannot read '{}': {}", path, sf_strerror(nullptr)));
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    Log::Error(fmt::format("AudioClip: '{}' has {} channels; only mono and stereo play", path, info.channels));
    return nullptr;
  }
  return file;
}

}  // namespace

std::optional<std::vector<int16_t>> AudioClip::Decode() const {
  SF_INFO info{};
  auto file = OpenSound(path_, info);
  if (!file) return std::nullopt;
  std::vector<float> samples(static_cast<size_t>(std::max<sf_count_t>(info.frames, 0)) *
                             static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file.get(), samples.data(), info.frames);
  if (read < 0 || (read == 0 && info.frames > 0)) {
    Log::Error(fmt::format("AudioClip: cannot decode '{}': {}; it plays silent", path_, sf_strerror(file.get())));
    return std::nullopt;
  }
  // Once played, the clip must sound as it did.
  if (info.channels != channels_ || info.samplerate != frequency_ || (uploaded_ && static_cast<size_t>(read) != frames_)) {
    Log::Error(fmt::format("AudioClip: '{}' changed on disk since it was loaded; it plays silent", path_));
    return std::nullopt;
  }
  samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  return ToPcm(samples);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  // Only the layout is read now: the samples are decoded when a device first needs them, so a
  // run without sound never holds them, and one with sound holds them only on the device.
  SF_INFO info{};
  if (!OpenSound(path, info)) return nullptr;
  const std::string name = std::filesystem::path(path).stem().string();
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(name, {}, info.channels, info.samplerate));
  clip->path_ = path;
  clip->frames_ = static_cast<size_t>(std::max<sf_count_t>(info.frames, 0));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels, int frequency) {
  if ((channels != 1 && channels != 2) || frequency <= 0 || interleaved.size() % static_cast<size_t>(channels) != 0) {
    Log::Error(fmt::format("AudioClip '{}': {} samples cannot make {} channels at {} Hz", name,
                           interleaved.size(), channels, frequency));
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), ToPcm(interleaved), channels, frequency));
}

unsigned AudioClip::Buffer() const {
  const uint64_t generation = AudioDevice::Generation();
  if (buffer_ != 0 && bufferGeneration_ == generation) return buffer_;
  // A clip from a file reads its samples when a device needs them: the first time, and again for
  // a device opened after they were let go.
  if (pcm_.empty() && !path_.empty()) {
    std::optional<std::vector<int16_t>> pcm = Decode();
    if (!pcm) {
      path_.clear();  // reported once
      return 0;
    }
    pcm_ = std::move(*pcm);
    frames_ = pcm_.size() / static_cast<size_t>(channels_);
  }
  buffer_ = AudioDevice::CreateBuffer(pcm_.data(), pcm_.size(), channels_, frequency_);
  bufferGeneration_ = generation;
  // The device keeps its own copy, and a clip from a file can read its samples again if it must.
  if (buffer_ != 0 && !path_.empty()) {
    uploaded_ = true;
    std::vector<int16_t>().swap(pcm_);
  }
  return buffer_;
}

}  // namespace engine
