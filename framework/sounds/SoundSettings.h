#pragma once
// The player's channel volumes and mute switches in the preference store. Every save rewrites
// all eight keys and flushes.
#include "framework/sounds/SoundCatalogSO.h"

namespace Solvane::Sounds {

class SoundSettings {
 public:
  SoundSettings() = delete;

  static constexpr const char* MASTER_KEY = "VOLUME_MASTER";
  static constexpr const char* MUSIC_KEY = "VOLUME_MUSIC";
  static constexpr const char* SFX_KEY = "VOLUME_SFX";
  static constexpr const char* AMBIENCE_KEY = "VOLUME_AMBIENCE";
  static constexpr const char* MASTER_MUTE_KEY = "MUTE_MASTER";
  static constexpr const char* MUSIC_MUTE_KEY = "MUTE_MUSIC";
  static constexpr const char* SFX_MUTE_KEY = "MUTE_SFX";
  static constexpr const char* AMBIENCE_MUTE_KEY = "MUTE_AMBIENCE";

  // A missing volume keeps the channel's current one; only a stored 1 mutes.
  static void Load(const SoundCatalogSO* _config);
  static void Save();
};

}  // namespace Solvane::Sounds
