#pragma once
// The audio files behind sound assets, by path under the assets root ("sounds/clap.wav"):
// each file is decoded once while anything still holds its clip.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Solvane::Sounds {

class SoundClipFiles {
 public:
  SoundClipFiles() = delete;

  // Null when the file cannot be read (the engine logs why).
  static std::shared_ptr<engine::AudioClip> Load(const std::string& path);
  // The path a clip was loaded from; empty for clips made in memory.
  static std::string PathOf(const engine::AudioClip* clip);
  static void ForgetAll();
};

}  // namespace Solvane::Sounds
