/*
 * Shares one clip per file through a map from normalised path to weak pointer, which PathOf
 * searches backwards. The map keeps no clip alive.
 */
#include "engine/audio/AudioClipFiles.h"

#include <map>

#include "engine/core/StaticState.h"
#include "engine/data/AssetPath.h"

namespace engine {
namespace {

std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::weak_ptr<AudioClip>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipFiles::Load(const std::string& path) {
  const std::string key = AssetPath::Normalize(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    // An expired entry falls through and is overwritten by the reload.
    if (auto clip = it->second.lock()) return clip;
  }
  auto clip = AudioClip::Load(AssetPath::Absolute(key).string());
  // Failures are not stored, so the next call tries again.
  if (clip) cache[key] = clip;
  return clip;
}

std::string AudioClipFiles::PathOf(const AudioClip* clip) {
  if (!clip) return {};
  for (const auto& [path, cached] : Cache()) {
    if (cached.lock().get() == clip) return path;
  }
  return {};
}

// Clips still held stay usable, but PathOf no longer knows them.
void AudioClipFiles::ForgetAll() { Cache().clear(); }

ENGINE_STATIC_RESET(AudioClipFiles, &AudioClipFiles::ForgetAll)

}  // namespace engine
