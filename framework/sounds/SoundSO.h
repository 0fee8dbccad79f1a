#pragma once
// One sound of the game: its id, clip variants, volume factor, looping and pitch settings.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/ScriptableObject.h"
#include "framework/sounds/SoundClip.h"

namespace Solvane::Sounds {

class SoundSO : public engine::ScriptableObject {
 public:
  SoundSO() { setName("New Sound"); }

  bool editableId = false;  // editor only: the id is _id either way
  std::string _id;
  std::string _idReadOnly;
  std::vector<SoundClip> clips;
  float volume = 1.0f;
  bool loop = false;  // music and ambience only; effects never loop
  float pitch = 1.0f;
  float pitchModifier = 0.0f;
  bool pitchStack = false;
  float pitchIncreaseStep = 0.05f;
  float maxPitch = 2.0f;
  float resetDelay = 1.5f;  // unscaled seconds without a play before stacking starts over

  const std::string& Id() const { return _id; }
  // A uniformly drawn variant's clip (which may itself be empty); null without variants.
  std::shared_ptr<engine::AudioClip> GetRandomClip() const;
};

}  // namespace Solvane::Sounds
