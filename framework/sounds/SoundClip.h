#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Solvane::Sounds {

// One clip variant of a sound asset; may be empty.
struct SoundClip {
  std::shared_ptr<engine::AudioClip> clip;
};

}  // namespace Solvane::Sounds
