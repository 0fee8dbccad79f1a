/*
 * Puts a volume and a mute switch over one AudioVoice and ties it to the component's life cycle.
 * The chosen volume is kept here, since the voice itself holds 0 while muted.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

AudioSource* AudioSource::CreateChild(Transform* parent, const std::string& name) {
  AudioSource* source = nullptr;
  {
    // The switch must be off before the source wakes, or it would play on enable.
    WakeBatch batch;
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, true);
    source = go->AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
  }
  return source;
}

void AudioSource::setVolume(float volume) {
  // NaN is caught first because clamp would return it unchanged.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

// With volume 0.8, muting sends 0 to the voice and unmuting sends 0.8 again.
void AudioSource::ApplyVolume() { voice_.SetVolume(mute_ ? 0.0f : volume_); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource: cannot play a disabled audio source; enable it and its object first", this);
    return;
  }
  voice_.Play();
}

void AudioSource::OnEnable() {
  // Goes straight to the voice: the source is already marked as enabled when this callback runs.
  if (playOnAwake_ && clip()) voice_.Play();
}

void AudioSource::OnDisable() { voice_.Stop(); }

void AudioSource::OnDestroy() { voice_.Stop(); }

}  // namespace engine
