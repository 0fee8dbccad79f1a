#pragma once
#include <cstdint>

namespace Solvane::Sounds {

// Master scales every source; the other three are the service's channels.
enum class SoundType : int32_t {
  Master = 0,
  Music = 1,
  SFX = 2,
  Ambience = 3,
};

}  // namespace Solvane::Sounds
