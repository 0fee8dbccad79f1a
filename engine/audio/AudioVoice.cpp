/*
 * Plays a clip through an OpenAL source that is created at the first Play, not before. The
 * settings are stored first and passed on only when a usable source exists; AcquireSource copies
 * the stored values to a new one. Calls on an existing source go behind HasSource, directly or
 * through SourceState, so an id from an earlier device generation is not used for playback.
 */
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

float Clamped(float value, float low, float high) {
  // NaN becomes the low end, since clamp would pass it through: a NaN pitch gives 0.1.
  return std::isnan(value) ? low : std::clamp(value, low, high);
}

}  // namespace

AudioVoice::~AudioVoice() { ReleaseSource(); }

// The source id is exchanged for 0, so the destructor of the moved-from voice does not release the
// source now owned here.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : clip_(std::move(other.clip_)),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      source_(std::exchange(other.source_, 0)),
      generation_(other.generation_) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  // Without this test, self-assignment would release the voice's own source.
  if (this == &other) return *this;
  ReleaseSource();
  clip_ = std::move(other.clip_);
  loop_ = other.loop_;
  volume_ = other.volume_;
  pitch_ = other.pitch_;
  source_ = std::exchange(other.source_, 0);
  generation_ = other.generation_;
  return *this;
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  if (!HasSource()) return;
  // A playing or paused source refuses a new buffer.
  alSourceStop(source_);
  // Buffer 0 detaches the old clip when the new one is null.
  alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->Buffer()) : 0);
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  if (HasSource()) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f);
  if (HasSource()) alSourcef(source_, AL_GAIN, volume_);
}

void AudioVoice::SetPitch(float pitch) {
  pitch_ = Clamped(pitch, kMinPitch, kMaxPitch);
  if (HasSource()) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::Play() {
  if (!clip_ || AcquireSource() == 0) return;
  // Rewinding makes a paused source start over, where play alone would resume it.
  alSourceRewind(source_);
  alSourcePlay(source_);
}

void AudioVoice::Pause() {
  if (SourceState() == AL_PLAYING) alSourcePause(source_);
}

void AudioVoice::UnPause() {
  if (SourceState() == AL_PAUSED) alSourcePlay(source_);
}

void AudioVoice::Stop() {
  if (HasSource()) alSourceStop(source_);
}

bool AudioVoice::IsPlaying() const { return SourceState() == AL_PLAYING; }
bool AudioVoice::IsPaused() const { return SourceState() == AL_PAUSED; }

float AudioVoice::Time() const {
  const int state = SourceState();
  if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioVoice::SetTime(float seconds) {
  const int state = SourceState();
  if (state != AL_PLAYING && state != AL_PAUSED) return;
  // The clip is not null here: SetClip stops the source, so playing or paused implies a clip. On a
  // 2 second clip, 5 becomes 2.
  alSourcef(source_, AL_SEC_OFFSET, Clamped(seconds, 0.0f, clip_->Length()));
}

bool AudioVoice::HasSource() const {
  return source_ != 0 && generation_ == AudioDevice::Generation() && AudioDevice::IsAvailable();
}

unsigned AudioVoice::AcquireSource() {
  if (HasSource()) return source_;
  source_ = AudioDevice::CreateSource();
  generation_ = AudioDevice::Generation();
  if (source_ == 0) return 0;
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  alSourcef(source_, AL_GAIN, volume_);
  alSourcef(source_, AL_PITCH, pitch_);
  alSourcei(source_, AL_BUFFER, clip_ ? static_cast<ALint>(clip_->Buffer()) : 0);
  return source_;
}

int AudioVoice::SourceState() const {
  // Reporting stopped without a source turns Pause, UnPause and SetTime into no-ops and makes Time
  // return 0.
  if (!HasSource()) return AL_STOPPED;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

void AudioVoice::ReleaseSource() {
  AudioDevice::DeleteSource(source_, generation_);
  source_ = 0;
}

}  // namespace engine

