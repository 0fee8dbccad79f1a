#pragma once
// The stored vibration switch: 1 on, 0 off; anything but 1 loads as off, a missing key as on.

namespace Solvane::HapticsCore {

class HapticsSettings {
 public:
  HapticsSettings() = delete;

  static constexpr const char* HAPTICS_KEY = "HAPTICS_ENABLED";

  static void Load();
  // Writes the switch and flushes the store at once.
  static void Save();
};

}  // namespace Solvane::HapticsCore
