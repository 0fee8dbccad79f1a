/*
 * Moves the switch between Haptics and PlayerPrefs as an int, reading it through HapticsEnabled
 * and applying it through Enable.
 */
#include "framework/haptics/HapticsSettings.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/haptics/Haptics.h"

namespace Solvane::HapticsCore {

void HapticsSettings::Load() { Haptics::Enable(engine::PlayerPrefs::GetInt(HAPTICS_KEY, 1) == 1); }

void HapticsSettings::Save() {
  engine::PlayerPrefs::SetInt(HAPTICS_KEY, Haptics::HapticsEnabled() ? 1 : 0);
  engine::PlayerPrefs::Save();
}

}  // namespace Solvane::HapticsCore
