#pragma once
// One playing sound: a clip with its loop, volume and pitch. Without a device it plays nothing
// and reports not playing, but keeps its settings for when a device opens.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioVoice {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;

  AudioVoice() = default;
  ~AudioVoice();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Stops the voice if it is playing or paused, even when the clip is the same.
  void SetClip(std::shared_ptr<AudioClip> clip);

  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to kMinPitch..kMaxPitch

  // From the start of the clip, also when playing or paused. Nothing without a clip.
  void Play();
  void Pause();
  // Resumes a paused voice where it stopped; a stopped voice stays stopped.
  void UnPause();
  void Stop();

  bool IsPlaying() const;  // false while paused
  bool IsPaused() const;

  // Seconds into the clip while playing or paused, else 0.
  float Time() const;
  // Moves a playing or paused voice; ignored otherwise.
  void SetTime(float seconds);

 private:
  bool HasSource() const;
  unsigned AcquireSource();
  int SourceState() const;
  void ReleaseSource();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  unsigned source_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace engine
