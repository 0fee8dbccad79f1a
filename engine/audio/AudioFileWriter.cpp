/*
 * Writes interleaved float samples to a sound file through libsndfile, with the format chosen by
 * the path's extension. Bad arguments are refused before the file is opened, and each failure is
 * logged except one that shows only on closing.
 */
#include "engine/audio/AudioFileWriter.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Case does not matter: "Mix.WAV" gives .wav. An unknown extension gives 0, which Write refuses.
int FormatFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  if (extension == ".ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  return 0;
}

}  // namespace

bool AudioFileWriter::Write(const std::string& path, std::span<const float> interleaved, int channels,
                            int frequency) {
  SF_INFO info{};
  info.format = FormatFor(path);
  info.channels = channels;
  info.samplerate = frequency;
  // The channel test stands before the remainder, which would otherwise divide by zero. Five
  // samples in two channels are refused as a broken frame.
  if (info.format == 0 || channels <= 0 || interleaved.size() % static_cast<size_t>(channels) != 0) {
    Log::Error(fmt::format("AudioFileWriter: cannot write '{}': name a .wav or .ogg file and whole frames", path));
    return false;
  }
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    Log::Error(fmt::format("AudioFileWriter: cannot write '{}': {}", path, sf_strerror(nullptr)));
    return false;
  }
  const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels));
  const bool complete = sf_writef_float(file, interleaved.data(), frames) == frames;
  if (!complete) Log::Error(fmt::format("AudioFileWriter: '{}' is incomplete: {}", path, sf_strerror(file)));
  // sf_close stands first so that the file is closed even after an incomplete write.
  return sf_close(file) == 0 && complete;
}

}  // namespace engine
