#pragma once
// The game's sound service: one music source, pools of effect and ambience sources under one
// persistent parent, the catalogue by formatted id, and the mix. A source's volume is
//   share × (fade × asset volume, or 0 when its channel is muted) × channel volume × master,
// recomputed after every volume or mute change, effect start and fade step. Fades run on
// unscaled time and cannot be cancelled.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "framework/sounds/SoundCatalogSO.h"
#include "framework/sounds/SoundSO.h"
#include "framework/sounds/SoundType.h"

namespace Solvane::Sounds {

class Sound {
 public:
  Sound() = delete;

  static inline engine::Event<SoundType, float> OnVolumeChanged;
  static inline engine::Event<SoundType, bool> OnMuteChanged;
  // The three start events carry the formatted id.
  static inline engine::Event<std::string> OnMusicStarted;
  static inline engine::Event<std::string> OnSFXPlayed;
  static inline engine::Event<std::string> OnAmbienceStarted;

  // Only the first call in the process has any effect.
  static void Initialize(const SoundCatalogSO* soundConfig, engine::Transform* parent, int sfxPoolSize = 8,
                         int ambiencePoolSize = 4);

  static float MasterVolume() { return _volumeMap.at(SoundType::Master); }
  static float MusicVolume() { return _volumeMap.at(SoundType::Music); }
  static float SFXVolume() { return _volumeMap.at(SoundType::SFX); }
  static float AmbienceVolume() { return _volumeMap.at(SoundType::Ambience); }

  // Ignored before Initialize; clamped to 0..1.
  static void ChangeVolume(float volume, SoundType type);
  // Works before Initialize too; raised even when nothing changed.
  static void SetMute(SoundType type, bool muted);
  static void Mute(SoundType type) { SetMute(type, true); }
  static void Unmute(SoundType type) { SetMute(type, false); }
  static void ToggleMute(SoundType type) { SetMute(type, !IsMuted(type)); }
  static bool IsMuted(SoundType type);

  // Fade the playing track out, then the new one in; nothing when it is already playing.
  static void PlayMusic(const std::string& id, float fadeDuration = 0.5f);
  static void PlayMusic(const SoundSO* sound, float fadeDuration = 0.5f);
  static void PlayAmbience(const std::string& id, float fadeDuration = 0.5f);
  static void PlayAmbience(const SoundSO* sound, float fadeDuration = 0.5f);
  static void PlaySFX(const std::string& id);
  static void PlaySFX(const SoundSO* sound);

  // Pause, resume, stop, duck and restore. None waits for its fades; all do nothing before
  // Initialize.
  static void PauseMusic(float fadeDuration = 0.5f);
  static void ResumeMusic(float fadeDuration = 0.5f);
  static void StopMusic(float fadeDuration = 0.5f);
  static void PauseAmbience(float fadeDuration = 0.5f);
  static void ResumeAmbience(float fadeDuration = 0.5f);
  static void StopAmbience(float fadeDuration = 0.5f);
  static void StopAllSFX();
  static void StopAllSounds(float fadeDuration = 0.5f);
  static void SoftFocusMusic(float targetVolume, float duration);
  static void SoftFocusAmbience(float targetVolume, float duration);
  static void SoftFocusSFX(float targetVolume, float duration);
  static void SoftResumeMusic(float duration);
  static void SoftResumeAmbience(float duration);
  static void SoftResumeSFX(float duration);

  // For tests and tools.
  static bool IsInitialized() { return _initialized; }
  static engine::Ref<engine::AudioSource> MusicSource() { return _musicSource; }
  static const std::vector<engine::Ref<engine::AudioSource>>& SFXPool() { return _sfxPool; }
  static const std::vector<engine::Ref<engine::AudioSource>>& AmbiencePool() { return _ambiencePool; }
  static float FadeMultiplier(const engine::Ref<engine::AudioSource>& source);
  // Call after engine::Engine::ResetForTests, which drops the fades still running.
  static void ResetForTests();

 private:
  using SourceRef = engine::Ref<engine::AudioSource>;
  // Sources are told apart by identity; the engine's == treats all dead handles as equal.
  struct SameSource {
    bool operator()(const SourceRef& a, const SourceRef& b) const { return a.SameAs(b); }
  };
  template <class T>
  using SourceMap = std::unordered_map<SourceRef, T, std::hash<SourceRef>, SameSource>;
  using SoundMap = std::unordered_map<std::string, engine::Ref<SoundSO>>;

  // The asset under the id's formatted form; null, with the warning, when there is none or the
  // service is not initialised.
  static engine::Ref<SoundSO> Lookup(const SoundMap& map, const std::string& id);
  static void StartLooped(const SourceRef& source, const engine::Ref<SoundSO>& sound,
                          std::shared_ptr<engine::AudioClip> clip, engine::Event<std::string>& started,
                          const std::string& key);
  static engine::Task<void> PlayMusicAsync(std::string id, float fadeDuration = 0.5f);
  static engine::Task<void> PlayAmbienceAsync(std::string id, float fadeDuration = 0.5f);
  static engine::Task<void> FadeVolume(SourceRef source, float targetFade, float duration);
  static engine::Task<void> SoftPause(SourceRef source, float duration);
  static engine::Task<void> SoftResume(SourceRef source, float duration);
  static engine::Task<void> StopAudioSource(SourceRef source, float fadeDuration);
  static void UpdateAllVolumes();
  static void ApplyVolume(const SourceRef& source);
  static SoundType GetSoundType(const SoundSO& sound);
  static SourceRef CreateAudioSource(const std::string& name, engine::Transform* parent);
  static void PitchRandomModifier(engine::AudioSource& source, const SoundSO& sound);
  static void StackPitch(engine::AudioSource& source, const SoundSO& sound, const std::string& key);
  static std::string FormatId(const std::string& id);
  static void FillMap(SoundMap& map, const std::vector<engine::Ref<SoundSO>>& list, const SoundCatalogSO& config,
                      const char* listName);
  static SourceRef FreeSource(const std::vector<SourceRef>& pool);
  static int PlayingCopies(const SoundSO& sound);

  static inline SoundMap _musicMap;
  static inline SoundMap _sfxMap;
  static inline SoundMap _ambienceMap;
  static inline SourceMap<engine::Ref<SoundSO>> _sourceToSoundMap;
  static inline SourceMap<float> _fadeVolumeMap;
  static inline std::map<SoundType, bool> _isMuted;
  static inline std::map<SoundType, float> _volumeMap{
      {SoundType::Master, 1.0f}, {SoundType::Music, 1.0f}, {SoundType::SFX, 1.0f}, {SoundType::Ambience, 1.0f}};
  static inline std::vector<SourceRef> _sfxPool;
  static inline std::vector<SourceRef> _ambiencePool;
  static inline bool _initialized = false;
  static inline SourceRef _musicSource;
  static inline std::unordered_map<std::string, float> _pitchAccumulator;
  static inline std::unordered_map<std::string, float> _lastPlayTime;
};

}  // namespace Solvane::Sounds
