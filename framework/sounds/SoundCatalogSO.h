#pragma once
// The game's sounds, split by channel: the list an asset stands in decides how it is mixed.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/ScriptableObject.h"
#include "framework/sounds/SoundSO.h"

namespace Solvane::Sounds {

class SoundCatalogSO : public engine::ScriptableObject {
 public:
  SoundCatalogSO() { setName("New SoundCatalog"); }

  std::string musicsFolder;  // editor bookkeeping
  std::string sfxsFolder;
  std::string ambiencesFolder;
  std::vector<engine::Ref<SoundSO>> musics;
  std::vector<engine::Ref<SoundSO>> sfxs;
  std::vector<engine::Ref<SoundSO>> ambiences;
  float masterVolume = 1.0f;  // the four volumes act only through OnValidate, never at load
  float musicVolume = 1.0f;
  float sfxVolume = 1.0f;
  float ambienceVolume = 1.0f;

  // For a tool that edits the catalogue while the game runs: applies the four volumes.
  void OnValidate() const;
};

}  // namespace Solvane::Sounds
