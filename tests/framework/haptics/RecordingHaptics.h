#pragma once
// A haptics provider that keeps the presets that reach it, for tests of what plays them.
#include <algorithm>
#include <vector>

#include "framework/haptics/IHapticProvider.h"

namespace haptictest {

class RecordingHaptics : public Solvane::HapticsCore::IHapticProvider {
 public:
  using HapticPresetType = Solvane::HapticsCore::HapticPresetType;
  std::vector<HapticPresetType> played;
  bool SupportsEmphasis() const override { return true; }
  bool SupportsPreset() const override { return true; }
  void Initialize() override {}
  void PlayEmphasis(float, float) override {}
  void PlayConstant(float, float, float) override {}
  void PlayPreset(HapticPresetType type) override { played.push_back(type); }
  size_t Count(HapticPresetType type) const { return std::count(played.begin(), played.end(), type); }
};

}  // namespace haptictest
