#pragma once
// The vibration service: every request passes the on/off switch and one shared rate limit (in
// unscaled time) before it reaches the provider.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/haptics/HapticPresetSO.h"
#include "framework/haptics/HapticPresetType.h"
#include "framework/haptics/IHapticProvider.h"

namespace Solvane::HapticsCore {

class Haptics {
 public:
  Haptics() = delete;

  static inline engine::Event<bool> OnHapticEnableChanged;

  static bool HapticsEnabled() { return _hapticsEnabled; }

  // Null keeps the current provider.
  static void Initialize(std::shared_ptr<IHapticProvider> provider);

  static void Play(HapticPresetType builtinType);
  static void Play(const engine::Ref<HapticPresetSO>& preset);
  static void PlayEmphasis(float amplitude = 0.5f, float frequency = 0.5f);
  static void PlayConstant(float amplitude, float frequency, float duration);

  static void Enable(bool enable);
  static void ToggleEnable();
  static void EnableLimiter(float interval = 0.1f);
  static void DisableLimiter();

  static const std::shared_ptr<IHapticProvider>& Provider() { return _provider; }
  static void ResetForTests();

 private:
  static constexpr float EmphasisFallbackDuration = 0.1f;

  static bool CanPlay();

  static inline std::shared_ptr<IHapticProvider> _provider;
  static inline bool _hapticsEnabled = true;
  static inline float _lastTime = 0.0f;
  static inline float _minInterval = 0.1f;
};

}  // namespace Solvane::HapticsCore
