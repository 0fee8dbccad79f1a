/*
 * Starts the sound service, applies the player's stored mix, then saves the mix whenever a volume
 * or mute event is raised while the component is enabled.
 */
#include "framework/sounds/SoundInitializer.h"

#include "engine/data/Registration.h"
#include "framework/sounds/Sound.h"
#include "framework/sounds/SoundSettings.h"

namespace Solvane::Sounds {

// Loads before OnEnable subscribes, so applying the stored settings writes nothing back.
void SoundInitializer::Awake() {
  Sound::Initialize(_config.get(), transform(), SfxPoolSize, AmbiencePoolSize);
  // Has to follow Initialize: ChangeVolume does nothing before it, so the stored volumes would not
  // be applied.
  SoundSettings::Load(_config.get());
}

void SoundInitializer::OnEnable() {
  // Save is overloaded, so the cast picks the version that matches the event's arguments;
  // OnDisable names the same pair.
  Sound::OnVolumeChanged.Add(this, static_cast<void (SoundInitializer::*)(SoundType, float)>(&SoundInitializer::Save));
  Sound::OnMuteChanged.Add(this, static_cast<void (SoundInitializer::*)(SoundType, bool)>(&SoundInitializer::Save));
}

void SoundInitializer::OnDisable() {
  Sound::OnVolumeChanged.Remove(this,
                                static_cast<void (SoundInitializer::*)(SoundType, float)>(&SoundInitializer::Save));
  Sound::OnMuteChanged.Remove(this, static_cast<void (SoundInitializer::*)(SoundType, bool)>(&SoundInitializer::Save));
}

void SoundInitializer::Save(SoundType, float) { SoundSettings::Save(); }

void SoundInitializer::Save(SoundType, bool) { SoundSettings::Save(); }

ENGINE_REGISTER_TYPE(SoundInitializer, engine::Behaviour, PRIVATE_FIELD(_config))

}  // namespace Solvane::Sounds
