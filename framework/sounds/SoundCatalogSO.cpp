/*
 * Feeds the catalogue's four channel volumes to the sound service and registers the catalogue's
 * fields with the engine's data layer.
 */
#include "framework/sounds/SoundCatalogSO.h"

#include "engine/data/Registration.h"
#include "framework/sounds/Sound.h"

namespace Solvane::Sounds {

// ChangeVolume ignores calls made before Sound::Initialize, so validating earlier than that leaves
// the mix as it was.
void SoundCatalogSO::OnValidate() const {
  Sound::ChangeVolume(masterVolume, SoundType::Master);
  Sound::ChangeVolume(musicVolume, SoundType::Music);
  Sound::ChangeVolume(sfxVolume, SoundType::SFX);
  Sound::ChangeVolume(ambienceVolume, SoundType::Ambience);
}

ENGINE_REGISTER_TYPE(SoundCatalogSO, engine::ScriptableObject, FIELD(musicsFolder), FIELD(sfxsFolder),
                     FIELD(ambiencesFolder), FIELD(musics), FIELD(sfxs), FIELD(ambiences), FIELD(masterVolume),
                     FIELD(musicVolume), FIELD(sfxVolume), FIELD(ambienceVolume))

}  // namespace Solvane::Sounds
