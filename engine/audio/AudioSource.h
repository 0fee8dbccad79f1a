#pragma once
// The audio component: one voice per source. It plays on enable when playOnAwake is set (and a
// clip is there), and stops when it is disabled or destroyed.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

class AudioSource : public Behaviour {
 public:
  // A new object named `name` under `parent` (world position kept) carrying one source with
  // playOnAwake off; the way services make their channels.
  static AudioSource* CreateChild(Transform* parent, const std::string& name);

  // Identity: the very clip that was set, or null.
  const std::shared_ptr<AudioClip>& clip() const { return voice_.Clip(); }
  // Stops what is playing, even for the same clip.
  void setClip(std::shared_ptr<AudioClip> clip) { voice_.SetClip(std::move(clip)); }
  bool loop() const { return voice_.Loop(); }
  void setLoop(bool loop) { voice_.SetLoop(loop); }
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  float pitch() const { return voice_.Pitch(); }
  void setPitch(float pitch) { voice_.SetPitch(pitch); }  // clamped to 0.1..3
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool value) { playOnAwake_ = value; }

  // From the start. A source that is not active and enabled logs a warning and stays silent.
  void Play();
  void Pause() { voice_.Pause(); }
  void UnPause() { voice_.UnPause(); }
  void Stop() { voice_.Stop(); }
  bool isPlaying() const { return voice_.IsPlaying(); }  // false while paused
  bool isPaused() const { return voice_.IsPaused(); }
  float time() const { return voice_.Time(); }
  void setTime(float seconds) { voice_.SetTime(seconds); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyVolume();

  AudioVoice voice_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = true;
};

}  // namespace engine
