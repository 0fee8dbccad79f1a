#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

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
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), frequency_(frequency) {}

AudioClip::~AudioClip() { AudioDevice::DeleteBuffer(buffer_, bufferGeneration_); }

namespace {

using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Opens the file and reads its first frame, so that a file the library cannot decode is
// reported when it is loaded. Null after logging why.
SndFile OpenChecked(const std::string& path, SF_INFO& info) {
  info = {};
  SndFile file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    Log::Error(fmt::format("AudioClip: cannot read '{}': {}", path, sf_strerror(nullptr)));
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    Log::Error(fmt::format("AudioClip: '{}' has {} channels; only mono and stereo play", path, info.channels));
    return nullptr;
  }
  float first[2];
  if (info.frames > 0 && sf_readf_float(file.get(), first, 1) != 1) {
    Log::Error(fmt::format("AudioClip: cannot decode '{}': {}", path, sf_strerror(file.get())));
    return nullptr;
  }
  return file;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  SF_INFO info{};
  if (!OpenChecked(path, info)) return nullptr;
  const std::string name = std::filesystem::path(path).stem().string();
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(name, {}, info.channels, info.samplerate));
  clip->path_ = path;
  return clip;
}

const std::vector<int16_t>& AudioClip::Pcm() const {
  if (path_.empty()) return pcm_;
  const std::string path = std::exchange(path_, std::string());
  SF_INFO info{};
  SndFile file = OpenChecked(path, info);
  if (!file) return pcm_;  // changed since it was loaded: logged, and the clip stays silent
  sf_seek(file.get(), 0, SEEK_SET);
  std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file.get(), samples.data(), info.frames);
  if (read < 0 || (read == 0 && info.frames > 0)) {
    Log::Error(fmt::format("AudioClip: cannot decode '{}': {}", path, sf_strerror(file.get())));
    return pcm_;
  }
  samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  pcm_ = ToPcm(samples);
  return pcm_;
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
  const std::vector<int16_t>& pcm = Pcm();
  buffer_ = AudioDevice::CreateBuffer(pcm.data(), pcm.size(), channels_, frequency_);
  bufferGeneration_ = generation;
  return buffer_;
}

}  // namespace engine
