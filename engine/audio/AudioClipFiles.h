#pragma once
// The audio files behind clip fields, by path under the assets root ("sounds/clap.wav"):
// each file is decoded once while anything still holds its clip.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipFiles {
 public:
  AudioClipFiles() = delete;

  // Null when the file cannot be read (the engine logs why).
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // The path a clip was loaded from; empty for clips made in memory.
  static std::string PathOf(const AudioClip* clip);
  static void ForgetAll();
};

}  // namespace engine
