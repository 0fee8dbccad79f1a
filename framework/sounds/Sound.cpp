/*
 * Plays music, effects and ambience through a fixed set of audio sources and keeps their levels in
 * step with the mix. Initialize comes first: it fills the id maps and creates the sources. A play
 * request looks up its id, picks a source, starts a clip and records the asset in
 * _sourceToSoundMap, from which ApplyVolume works out the level. Fades write only a multiplier per
 * source in _fadeVolumeMap and then have the volumes recomputed, so they combine with channel
 * volumes, mutes and shared copies. Fading pauses, resumes, stops and soft focus are all built on
 * FadeVolume. The state is static, and ResetForTests returns it to its starting point.
 */
#include "framework/sounds/Sound.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/audio/AudioClipFiles.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tasks/Tasks.h"
#include "framework/helpers/StringHelper.h"

namespace Solvane::Sounds {
namespace {

constexpr const char* kNotInitialized = "[SOUND] Sound system not initialized!";

void WarnNotFound(const std::string& id) { engine::Log::Warning("[SOUND] Sound '" + id + "' not found"); }

// Logs the refusal itself, so the overloads that take an asset can simply return.
bool IsGiven(const SoundSO* sound) {
  if (sound && !sound->IsDestroyed()) return true;
  engine::Log::Warning("[SOUND] Sound asset is null");
  return false;
}

enum class Sources { All, Playing };

// The one walk over a pool: its live sources, or only those that are playing.
template <class F>
void ForEachSource(const std::vector<engine::Ref<engine::AudioSource>>& pool, Sources which, F&& action) {
  // Destroyed sources stay listed in the pool and are passed over in both modes.
  for (const auto& source : pool) {
    if (source != nullptr && (which == Sources::All || source->isPlaying())) action(source);
  }
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void Sound::Initialize(const SoundCatalogSO* soundConfig, engine::Transform* parent, int sfxPoolSize,
                       int ambiencePoolSize) {
  // A second call is ignored, even with another catalog or other pool sizes, until ResetForTests
  // clears the flag.
  if (_initialized) return;
  if (soundConfig && !soundConfig->IsDestroyed()) {
    FillMap(_musicMap, soundConfig->musics, *soundConfig, "musics");
    FillMap(_sfxMap, soundConfig->sfxs, *soundConfig, "sfxs");
    FillMap(_ambienceMap, soundConfig->ambiences, *soundConfig, "ambiences");
  } else {
    // The game runs on silent, each request reported as a missing sound.
    engine::Log::Error("[SOUND] No sound catalog given to Sound.Initialize; no sound can play");
  }

  // The sources are made without a catalog too, so that later requests get past the initialization
  // check and fail as missing sounds.
  _musicSource = CreateAudioSource("MusicSource", parent);
  _musicSource->setLoop(true);
  // Full level from the outset: a first track is not faded in, as its fade runs from 1 to 1.
  _fadeVolumeMap[_musicSource] = 1.0f;
  for (int i = 0; i < sfxPoolSize; ++i) {
    SourceRef source = CreateAudioSource(fmt::format("SFX_{}", i), parent);
    _sfxPool.push_back(source);
    _fadeVolumeMap[source] = 1.0f;
  }
  for (int i = 0; i < ambiencePoolSize; ++i) {
    SourceRef source = CreateAudioSource(fmt::format("Ambience_{}", i), parent);
    source->setLoop(true);
    _ambiencePool.push_back(source);
    _fadeVolumeMap[source] = 1.0f;
  }
  _initialized = true;
}

// A later asset under the same formatted id replaces the earlier one.
void Sound::FillMap(SoundMap& map, const std::vector<engine::Ref<SoundSO>>& list, const SoundCatalogSO& config,
                    const char* listName) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == nullptr) {
      engine::Log::Warning(
          fmt::format("[SOUND] Sound catalog '{}' has an empty entry {}[{}]; skipped", config.name(), listName, i),
          &config);
      continue;
    }
    map[FormatId(list[i]->Id())] = list[i];
  }
}

Sound::SourceRef Sound::CreateAudioSource(const std::string& name, engine::Transform* parent) {
  return SourceRef(engine::AudioSource::CreateChild(parent, name));
}

// The framework's shared form: "Music Main" and "music_main" name the same sound.
std::string Sound::FormatId(const std::string& id) { return StringHelper::FormatId(id); }

// ---- channels and mix ------------------------------------------------------------------------

void Sound::ChangeVolume(float volume, SoundType type) {
  if (!_initialized) return;
  // NaN is caught first because std::clamp would let it through, and it would then spread into the
  // source volumes. 1.7 becomes 1, and listeners receive the clamped value.
  const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  _volumeMap[type] = clamped;
  UpdateAllVolumes();
  OnVolumeChanged.Invoke(type, clamped);
}

// Unlike ChangeVolume this also works before Initialize: the flag is kept and takes effect once
// sources play.
void Sound::SetMute(SoundType type, bool muted) {
  _isMuted[type] = muted;
  UpdateAllVolumes();
  OnMuteChanged.Invoke(type, muted);
}

bool Sound::IsMuted(SoundType type) {
  auto it = _isMuted.find(type);
  return it != _isMuted.end() && it->second;
}

// A source without an entry counts as not faded.
float Sound::FadeMultiplier(const SourceRef& source) {
  auto it = _fadeVolumeMap.find(source);
  return it == _fadeVolumeMap.end() ? 1.0f : it->second;
}

// The maps are asked in a fixed order, so an id listed under both music and effects is treated as
// music, and an id found in neither as ambience. Ids should therefore be unique across the lists.
SoundType Sound::GetSoundType(const SoundSO& sound) {
  const std::string key = FormatId(sound.Id());
  if (_musicMap.count(key)) return SoundType::Music;
  if (_sfxMap.count(key)) return SoundType::SFX;
  return SoundType::Ambience;
}

// Counts by asset, including the source whose volume is being worked out if it is playing.
int Sound::PlayingCopies(const SoundSO& sound) {
  int playing = 0;
  for (const auto& [source, asset] : _sourceToSoundMap) {
    if (asset.SameAs(&sound) && source != nullptr && source->isPlaying()) ++playing;
  }
  return playing;
}

void Sound::ApplyVolume(const SourceRef& source) {
  auto it = _sourceToSoundMap.find(source);
  // A source that has not played anything yet has no asset, and its volume is left alone.
  if (it == _sourceToSoundMap.end() || it->second == nullptr) return;
  const SoundSO& sound = *it->second;
  const float fade = FadeMultiplier(source);
  // Copies of one sound split its level so that they do not add up: three playing copies get a
  // third each. max keeps the divisor at 1 when none is playing. Sounds that stack their pitch
  // stay at full level.
  const float share = sound.pitchStack ? 1.0f : 1.0f / static_cast<float>(std::max(1, PlayingCopies(sound)));
  const SoundType type = GetSoundType(sound);
  const float m = IsMuted(type) ? 0.0f : fade;
  // With two copies, a fade of 0.5, an asset volume of 0.8, a channel at 0.5 and master at 1, the
  // result is 0.5 * 0.5 * 0.8 * 0.5 = 0.1.
  const float volume = ((share * (m * sound.volume)) * _volumeMap[type]) * _volumeMap[SoundType::Master];
  source->setVolume(volume);
}

// Goes over all sources because a copy that starts or ends changes the share of the others.
void Sound::UpdateAllVolumes() {
  if (_musicSource != nullptr) ApplyVolume(_musicSource);
  ForEachSource(_sfxPool, Sources::All, &Sound::ApplyVolume);
  ForEachSource(_ambiencePool, Sources::All, &Sound::ApplyVolume);
}

// ---- playback --------------------------------------------------------------------------------

Sound::SourceRef Sound::FreeSource(const std::vector<SourceRef>& pool) {
  // The first idle source wins. If all are busy, the first live one is returned for reuse, and an
  // unset reference if no source is alive.
  SourceRef first;
  for (const auto& source : pool) {
    if (source == nullptr) continue;
    if (!source->isPlaying()) return source;
    if (!first.IsSet()) first = source;
  }
  return first;
}

// Only the id is passed on, so what plays is the asset the catalog holds under that id.
void Sound::PlaySFX(const SoundSO* sound) {
  if (IsGiven(sound)) PlaySFX(sound->Id());
}

// The reason for a null result has already been logged here, so callers just return.
engine::Ref<SoundSO> Sound::Lookup(const SoundMap& map, const std::string& id) {
  if (!_initialized) {
    engine::Log::Warning(kNotInitialized);
    return nullptr;
  }
  auto it = map.find(FormatId(id));
  if (it == map.end() || it->second == nullptr) {
    WarnNotFound(id);
    return nullptr;
  }
  return it->second;
}

void Sound::PlaySFX(const std::string& id) {
  const std::string key = FormatId(id);
  const engine::Ref<SoundSO> sound = Lookup(_sfxMap, id);
  if (sound == nullptr) return;
  // Every source busy: the first one is cut off and reused.
  const SourceRef source = FreeSource(_sfxPool);
  if (source == nullptr) return;
  if (sound->pitchStack)
    StackPitch(*source, *sound, key);
  else
    PitchRandomModifier(*source, *sound);

  auto clip = sound->GetRandomClip();
  if (!clip) {
    engine::Log::Warning("[SOUND] AudioClip '" + id + "' is null");
    return;
  }
  // Overwrites the entry of a reused source, so the sound that was cut off no longer counts as one
  // of its asset's copies.
  _sourceToSoundMap[source] = sound;
  source->setClip(std::move(clip));
  source->setLoop(false);
  source->Play();
  // Must follow Play, since only playing sources are counted: when a second copy starts, both drop
  // to half here, unless the sound stacks its pitch.
  UpdateAllVolumes();
  OnSFXPlayed.Invoke(key);
}

// The first play of a burst already sounds one step up; a pause longer than resetDelay starts
// the burst over. The state belongs to the id, not to a source.
void Sound::StackPitch(engine::AudioSource& source, const SoundSO& sound, const std::string& key) {
  const float now = engine::Time::realtimeSinceStartup();
  auto last = _lastPlayTime.find(key);
  // The missing-entry test comes first, so last is read only when it points at an entry.
  if (last == _lastPlayTime.end() || now - last->second > sound.resetDelay) _pitchAccumulator[key] = sound.pitch;
  _lastPlayTime[key] = engine::Time::realtimeSinceStartup();
  float& pitch = _pitchAccumulator[key];
  // With pitch 1, step 0.1 and maxPitch 1.25, quick repeats sound at 1.1, 1.2 and then 1.25, where
  // they stay.
  const float next = pitch + sound.pitchIncreaseStep;
  pitch = next < sound.maxPitch ? next : sound.maxPitch;
  source.setPitch(pitch);
}

void Sound::PitchRandomModifier(engine::AudioSource& source, const SoundSO& sound) {
  // Pitch 1 with a modifier of 0.1 lands between 0.9 and 1.1; a modifier of 0 keeps the asset's
  // pitch.
  source.setPitch(sound.pitch + engine::Random::Range(-sound.pitchModifier, sound.pitchModifier));
}

void Sound::PlayMusic(const std::string& id, float fadeDuration) { PlayMusicAsync(id, fadeDuration).Forget(); }

void Sound::PlayMusic(const SoundSO* sound, float fadeDuration) {
  if (IsGiven(sound)) PlayMusic(sound->Id(), fadeDuration);
}

void Sound::PlayAmbience(const std::string& id, float fadeDuration) {
  PlayAmbienceAsync(id, fadeDuration).Forget();
}

void Sound::PlayAmbience(const SoundSO* sound, float fadeDuration) {
  if (IsGiven(sound)) PlayAmbience(sound->Id(), fadeDuration);
}

// The id is taken by value because it is read again after the fade-out, when a caller's string may
// be gone.
engine::Task<void> Sound::PlayMusicAsync(std::string id, float fadeDuration) {
  const engine::Ref<SoundSO> sound = Lookup(_musicMap, id);
  if (sound == nullptr) co_return;
  auto clip = sound->GetRandomClip();
  if (!clip) {
    engine::Log::Warning("[SOUND] AudioClip " + id + " is null");
    co_return;
  }
  const SourceRef music = _musicSource;
  if (music == nullptr) co_return;
  // The clip was drawn at random, so asking again for the same asset leaves the music alone only
  // if the same clip comes up.
  if (music->clip() == clip && music->isPlaying()) co_return;
  // The old track fades out completely before the new one starts, so a change takes twice
  // fadeDuration. It leaves the multiplier at 0, from which the new track rises.
  if (music->isPlaying()) {
    co_await FadeVolume(music, 0.0f, fadeDuration);
    if (music == nullptr) co_return;
    music->Stop();
  }
  // The source and the asset may both have been destroyed during the wait, so each is tested again
  // before use.
  if (sound == nullptr) co_return;
  StartLooped(music, sound, std::move(clip), OnMusicStarted, FormatId(id));
  co_await FadeVolume(music, 1.0f, fadeDuration);
}

engine::Task<void> Sound::PlayAmbienceAsync(std::string id, float fadeDuration) {
  // There is no check for an ambience that is already running: a repeated request takes another
  // source and layers a second copy.
  const engine::Ref<SoundSO> sound = Lookup(_ambienceMap, id);
  if (sound == nullptr) co_return;
  // Every source busy: the first one is taken over, as for effects.
  const SourceRef source = FreeSource(_ambiencePool);
  if (source == nullptr) co_return;
  auto clip = sound->GetRandomClip();
  if (!clip) {
    engine::Log::Warning("[SOUND] AudioClip " + id + " is null");
    co_return;
  }
  // A source taken over is not faded out first. The new clip starts at once, and the fade runs
  // from whatever multiplier the source has at that moment.
  StartLooped(source, sound, std::move(clip), OnAmbienceStarted, FormatId(id));
  co_await FadeVolume(source, 1.0f, fadeDuration);
}

// The start shared by music and ambience: the asset's own loop and pitch, no spread.
void Sound::StartLooped(const SourceRef& source, const engine::Ref<SoundSO>& sound,
                        std::shared_ptr<engine::AudioClip> clip, engine::Event<std::string>& started,
                        const std::string& key) {
  // Sets no volume: callers go straight on to FadeVolume, which recomputes it from the asset
  // recorded here. Listeners of the start event run before that.
  source->setClip(std::move(clip));
  source->setLoop(sound->loop);
  source->setPitch(sound->pitch);
  source->Play();
  _sourceToSoundMap[source] = sound;
  started.Invoke(key);
}

// ---- fades -----------------------------------------------------------------------------------

// Linear on unscaled time; the first step runs inside the call. The start is read once, so
// fades on one source overlap: each writes its own value, the last to finish leaves its target.
engine::Task<void> Sound::FadeVolume(SourceRef source, float targetFade, float duration) {
  const float start = FadeMultiplier(source);
  float elapsed = 0.0f;
  // A duration of 0 or less skips the loop, which also avoids the division by zero, and the target
  // is set at once below.
  while (elapsed < duration) {
    elapsed += engine::Time::unscaledDeltaTime();
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Fading from 1 to 0 over 0.5 seconds, after 0.1 seconds t is 0.2 and the multiplier 0.8.
    _fadeVolumeMap[source] = start + (targetFade - start) * t;
    UpdateAllVolumes();
    co_await engine::Tasks::NextFrame();
  }
  _fadeVolumeMap[source] = targetFade;
  UpdateAllVolumes();
}

engine::Task<void> Sound::SoftPause(SourceRef source, float duration) {
  if (source == nullptr || !source->isPlaying()) co_return;
  // A faded pause leaves the multiplier at 0, while an immediate one leaves it as it was.
  // SoftResume starts from 0 in either case.
  if (duration > 0.0f) {
    co_await FadeVolume(source, 0.0f, duration);
    if (source != nullptr) source->Pause();
  } else {
    source->Pause();
  }
}

// Always from silence, also for a source that is playing at full level.
engine::Task<void> Sound::SoftResume(SourceRef source, float duration) {
  if (source == nullptr) co_return;
  if (!source->isPlaying()) source->UnPause();
  // Silenced and applied before the fade starts, since FadeVolume reads its starting value from
  // this map.
  _fadeVolumeMap[source] = 0.0f;
  UpdateAllVolumes();
  co_await FadeVolume(source, 1.0f, duration);
}

// A faded stop leaves the multiplier at 0, so the next start on the source fades in from silence.
engine::Task<void> Sound::StopAudioSource(SourceRef source, float fadeDuration) {
  if (source == nullptr) co_return;
  if (fadeDuration > 0.0f) {
    co_await FadeVolume(source, 0.0f, fadeDuration);
    // The source may have been destroyed while the fade was running.
    if (source != nullptr) source->Stop();
  } else {
    source->Stop();
  }
}

void Sound::PauseMusic(float fadeDuration) {
  if (!_initialized || _musicSource == nullptr || !_musicSource->isPlaying()) return;
  SoftPause(_musicSource, fadeDuration).Forget();
}

void Sound::ResumeMusic(float fadeDuration) {
  if (!_initialized || _musicSource == nullptr) return;
  SoftResume(_musicSource, fadeDuration).Forget();
}

void Sound::StopMusic(float fadeDuration) {
  // Music that is not playing, a paused track included, is left as it is.
  if (!_initialized || _musicSource == nullptr || !_musicSource->isPlaying()) return;
  StopAudioSource(_musicSource, fadeDuration).Forget();
}

void Sound::PauseAmbience(float fadeDuration) {
  if (!_initialized) return;
  ForEachSource(_ambiencePool, Sources::Playing, [&](const SourceRef& s) { SoftPause(s, fadeDuration).Forget(); });
}

void Sound::ResumeAmbience(float fadeDuration) {
  if (!_initialized) return;
  // Takes in all sources, because a paused one does not report itself as playing.
  ForEachSource(_ambiencePool, Sources::All, [&](const SourceRef& s) { SoftResume(s, fadeDuration).Forget(); });
}

void Sound::StopAmbience(float fadeDuration) {
  if (!_initialized) return;
  ForEachSource(_ambiencePool, Sources::Playing,
                [&](const SourceRef& s) { StopAudioSource(s, fadeDuration).Forget(); });
}

void Sound::StopAllSFX() {
  if (!_initialized) return;
  // Effects are cut off at once, without a fade.
  ForEachSource(_sfxPool, Sources::All, [](const SourceRef& s) { s->Stop(); });
}

void Sound::StopAllSounds(float fadeDuration) {
  StopMusic(fadeDuration);
  StopAmbience(fadeDuration);
  StopAllSFX();
}

// targetVolume is a fade multiplier, not a final level: 0.3 brings the music to 30 percent of its
// normal mix and leaves the channel volume untouched. SoftResumeMusic brings it back to 1.
void Sound::SoftFocusMusic(float targetVolume, float duration) {
  if (!_initialized || _musicSource == nullptr) return;
  FadeVolume(_musicSource, targetVolume, duration).Forget();
}

void Sound::SoftFocusAmbience(float targetVolume, float duration) {
  if (!_initialized) return;
  ForEachSource(_ambiencePool, Sources::Playing,
                [&](const SourceRef& s) { FadeVolume(s, targetVolume, duration).Forget(); });
}

// Lowers only sources that are playing now. The multiplier stays with the source, so later effects
// on it remain quieter until SoftResumeSFX.
void Sound::SoftFocusSFX(float targetVolume, float duration) {
  if (!_initialized) return;
  ForEachSource(_sfxPool, Sources::Playing,
                [&](const SourceRef& s) { FadeVolume(s, targetVolume, duration).Forget(); });
}

void Sound::SoftResumeMusic(float duration) {
  if (!_initialized || _musicSource == nullptr) return;
  FadeVolume(_musicSource, 1.0f, duration).Forget();
}

void Sound::SoftResumeAmbience(float duration) {
  if (!_initialized) return;
  // Covers idle sources too, as one that was lowered may have stopped since and would otherwise
  // start its next sound at the reduced level.
  ForEachSource(_ambiencePool, Sources::All, [&](const SourceRef& s) { FadeVolume(s, 1.0f, duration).Forget(); });
}

void Sound::SoftResumeSFX(float duration) {
  if (!_initialized) return;
  ForEachSource(_sfxPool, Sources::All, [&](const SourceRef& s) { FadeVolume(s, 1.0f, duration).Forget(); });
}

// ---- tests -----------------------------------------------------------------------------------

void Sound::ResetForTests() {
  OnVolumeChanged.Clear();
  OnMuteChanged.Clear();
  OnMusicStarted.Clear();
  OnSFXPlayed.Clear();
  OnAmbienceStarted.Clear();
  _musicMap.clear();
  _sfxMap.clear();
  _ambienceMap.clear();
  _sourceToSoundMap.clear();
  _fadeVolumeMap.clear();
  _isMuted.clear();
  // The entries are set to 1 and not erased, because ApplyVolume reads them with operator[], which
  // would add a missing channel at 0.
  for (auto& [type, volume] : _volumeMap) volume = 1.0f;
  _sfxPool.clear();
  _ambiencePool.clear();
  // Lets the next Initialize run in full and build a new set of sources.
  _initialized = false;
  _musicSource.reset();
  _pitchAccumulator.clear();
  _lastPlayTime.clear();
  engine::AudioClipFiles::ForgetAll();
}

ENGINE_STATIC_RESET(Sound, &Sound::ResetForTests)

}  // namespace Solvane::Sounds
