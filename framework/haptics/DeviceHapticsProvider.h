#pragma once
// Forwards to the device haptics library.
#include "framework/haptics/IHapticProvider.h"

namespace Solvane::HapticsCore::Device {

class DeviceHapticsProvider : public IHapticProvider {
 public:
  bool SupportsEmphasis() const override { return true; }
  bool SupportsPreset() const override { return true; }
  void Initialize() override {}
  void PlayEmphasis(float amplitude, float frequency) override;
  void PlayConstant(float amplitude, float frequency, float duration) override;
  // A value that names no preset plays nothing.
  void PlayPreset(HapticPresetType type) override;
};

}  // namespace Solvane::HapticsCore::Device
