#include "framework/haptics/HapticPlaybackMode.h"

#include "engine/data/Registration.h"

namespace Solvane::HapticsCore {

ENGINE_REGISTRATION(HapticPlaybackMode) {
  engine::RegisterEnum<HapticPlaybackMode>("HapticPlaybackMode")
      .Value("Emphasis", HapticPlaybackMode::Emphasis)
      .Value("Constant", HapticPlaybackMode::Constant);
}

}  // namespace Solvane::HapticsCore
