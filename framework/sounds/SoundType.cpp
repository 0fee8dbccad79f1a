#include "framework/sounds/SoundType.h"

#include "engine/data/Registration.h"

namespace Solvane::Sounds {

ENGINE_REGISTRATION(SoundType) {
  engine::RegisterEnum<SoundType>("SoundType")
      .Value("Master", SoundType::Master)
      .Value("Music", SoundType::Music)
      .Value("SFX", SoundType::SFX)
      .Value("Ambience", SoundType::Ambience);
}

}  // namespace Solvane::Sounds
