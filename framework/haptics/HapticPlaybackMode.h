#pragma once
#include <cstdint>

namespace Solvane::HapticsCore {

// Emphasis: one short pulse. Constant: a vibration of the preset's duration.
enum class HapticPlaybackMode : int32_t {
  Emphasis = 0,
  Constant = 1,
};

}  // namespace Solvane::HapticsCore
