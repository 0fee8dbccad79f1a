/*
 * Copies the mix between the sound service and the preference store, with one table pairing each
 * channel with its volume and mute keys so that Load and Save cover the same set.
 */
#include "framework/sounds/SoundSettings.h"

#include <array>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/sounds/Sound.h"

namespace Solvane::Sounds {
namespace {

struct ChannelKeys {
  SoundType type;
  const char* volumeKey;
  const char* muteKey;
};

constexpr std::array<ChannelKeys, 4> kChannels{{
    {SoundType::Master, SoundSettings::MASTER_KEY, SoundSettings::MASTER_MUTE_KEY},
    {SoundType::Music, SoundSettings::MUSIC_KEY, SoundSettings::MUSIC_MUTE_KEY},
    {SoundType::SFX, SoundSettings::SFX_KEY, SoundSettings::SFX_MUTE_KEY},
    {SoundType::Ambience, SoundSettings::AMBIENCE_KEY, SoundSettings::AMBIENCE_MUTE_KEY},
}};

float VolumeOf(SoundType type) {
  switch (type) {
    case SoundType::Master: return Sound::MasterVolume();
    case SoundType::Music: return Sound::MusicVolume();
    case SoundType::SFX: return Sound::SFXVolume();
    case SoundType::Ambience: return Sound::AmbienceVolume();
  }
  // Reached only by a value outside the four enumerators.
  return 1.0f;
}

}  // namespace

void SoundSettings::Load(const SoundCatalogSO*) {
  // Nothing may call Save on change events during this loop. With 0.4 stored for music and 1.0
  // current, a save triggered by the master volume would write 1.0 over the 0.4 before it is read.
  for (const auto& channel : kChannels) {
    if (engine::PlayerPrefs::HasKey(channel.volumeKey))
      Sound::ChangeVolume(engine::PlayerPrefs::GetFloat(channel.volumeKey), channel.type);
  }
  for (const auto& channel : kChannels) Sound::SetMute(channel.type, engine::PlayerPrefs::GetInt(channel.muteKey, 0) == 1);
}

void SoundSettings::Save() {
  for (const auto& channel : kChannels) engine::PlayerPrefs::SetFloat(channel.volumeKey, VolumeOf(channel.type));
  for (const auto& channel : kChannels) engine::PlayerPrefs::SetInt(channel.muteKey, Sound::IsMuted(channel.type) ? 1 : 0);
  engine::PlayerPrefs::Save();
}

}  // namespace Solvane::Sounds
