#pragma once
// Writes samples as a sound file: a recorded mix for a look by ear, or a generated test clip.
#include <span>
#include <string>

namespace engine {

class AudioFileWriter {
 public:
  // The format follows the extension: ".wav" (16-bit PCM) or ".ogg" (Vorbis). False on
  // failure, with an error naming the file.
  static bool Write(const std::string& path, std::span<const float> interleaved, int channels, int frequency);
};

}  // namespace engine
