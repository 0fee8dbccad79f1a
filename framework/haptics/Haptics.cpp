/*
 * Gates every haptic request through one switch and one rate limit, then passes it to the
 * installed provider. Initialize must supply that provider first; until then requests are dropped
 * with a warning.
 */
#include "framework/haptics/Haptics.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Solvane::HapticsCore {

void Haptics::Initialize(std::shared_ptr<IHapticProvider> provider) {
  if (!provider) return;
  _provider = std::move(provider);
  _provider->Initialize();
}

// A refused request stamps nothing, so it cannot push the next accepted one further back.
bool Haptics::CanPlay() {
  if (!_hapticsEnabled) return false;
  if (!_provider) {
    engine::Log::Warning("[Haptics] Provider not initialized.");
    return false;
  }
  const float now = engine::Time::realtimeSinceStartup();
  // With an interval of 0.1 and the last accepted request at 2.00, one at 2.05 is refused and one
  // at 2.12 passes.
  if (now - _lastTime < _minInterval) return false;
  _lastTime = engine::Time::realtimeSinceStartup();
  return true;
}

void Haptics::Play(HapticPresetType builtinType) {
  // CanPlay uses up the time slot when it agrees, so it is called once per request.
  if (!CanPlay()) return;
  if (_provider->SupportsPreset()) _provider->PlayPreset(builtinType);
}

void Haptics::Play(const engine::Ref<HapticPresetSO>& preset) {
  if (preset == nullptr) {
    engine::Log::Warning("[Haptics] Preset null.");
    return;
  }
  // No CanPlay here: the calls below make that check, and a second one would be refused by the
  // limiter.
  switch (preset->playbackMode) {
    case HapticPlaybackMode::Constant:
      PlayConstant(preset->intensity, preset->frequency, preset->duration);
      break;
    case HapticPlaybackMode::Emphasis:
      PlayEmphasis(preset->intensity, preset->frequency);
      break;
  }
}

void Haptics::PlayEmphasis(float amplitude, float frequency) {
  if (!CanPlay()) return;
  if (_provider->SupportsEmphasis())
    _provider->PlayEmphasis(amplitude, frequency);
  else
    _provider->PlayConstant(amplitude, frequency, EmphasisFallbackDuration);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
  if (!CanPlay()) return;
  _provider->PlayConstant(amplitude, frequency, duration);
}

void Haptics::Enable(bool enable) {
  // Subscribers are told even when the value is unchanged.
  _hapticsEnabled = enable;
  OnHapticEnableChanged.Invoke(_hapticsEnabled);
}

void Haptics::ToggleEnable() {
  _hapticsEnabled = !_hapticsEnabled;
  OnHapticEnableChanged.Invoke(_hapticsEnabled);
}

// A negative interval becomes 0, which refuses nothing.
void Haptics::EnableLimiter(float interval) { _minInterval = interval < 0.0f ? 0.0f : interval; }

void Haptics::DisableLimiter() { _minInterval = 0.0f; }

void Haptics::ResetForTests() {
  OnHapticEnableChanged.Clear();
  _provider.reset();
  _hapticsEnabled = true;
  _lastTime = 0.0f;
  _minInterval = 0.1f;
}

ENGINE_STATIC_RESET(Haptics, &Haptics::ResetForTests)

}  // namespace Solvane::HapticsCore
