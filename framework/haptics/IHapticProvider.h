#pragma once
// A back end that makes vibrations; Haptics gates every request before it gets here.
#include "framework/haptics/HapticPresetType.h"

namespace Solvane::HapticsCore {

class IHapticProvider {
 public:
  virtual ~IHapticProvider() = default;

  virtual bool SupportsEmphasis() const = 0;
  virtual bool SupportsPreset() const = 0;
  virtual void Initialize() = 0;
  virtual void PlayEmphasis(float amplitude, float frequency) = 0;
  virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
  virtual void PlayPreset(HapticPresetType type) = 0;
};

}  // namespace Solvane::HapticsCore
