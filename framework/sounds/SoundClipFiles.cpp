/*
 * Shares decoded clips through one process-wide map from normalised path to weak pointer, so the
 * map itself keeps no clip alive.
 */
#include "framework/sounds/SoundClipFiles.h"

#include <map>

#include "engine/data/AssetPath.h"

namespace Solvane::Sounds {
namespace {

std::map<std::string, std::weak_ptr<engine::AudioClip>>& Cache() {
  static std::map<std::string, std::weak_ptr<engine::AudioClip>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundClipFiles::Load(const std::string& path) {
  const std::string key = engine::AssetPath::Normalize(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  auto clip = engine::AudioClip::Load(engine::AssetPath::Absolute(key).string());
  // A failed load is not stored, so the next call tries the file again.
  if (clip) cache[key] = clip;
  return clip;
}

std::string SoundClipFiles::PathOf(const engine::AudioClip* clip) {
  if (!clip) return {};
  for (const auto& [path, cached] : Cache()) {
    // An expired entry locks to null, which cannot match because a null clip has already returned.
    if (cached.lock().get() == clip) return path;
  }
  return {};
}

void SoundClipFiles::ForgetAll() { Cache().clear(); }

}  // namespace Solvane::Sounds
