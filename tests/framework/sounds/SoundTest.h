#pragma once
// Fixture for sound tests: a fresh engine and sound service, a loopback device so sources
// really play (and the mix can be measured), a preference file of its own, and helpers that
// build sound assets around generated tones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/sounds/Sound.h"
#include "framework/sounds/SoundCatalogSO.h"
#include "framework/sounds/SoundSO.h"
#include "support/PrefsFolder.h"
#include "support/Statics.h"

namespace soundtest {

using Solvane::Sounds::Sound;
using Solvane::Sounds::SoundCatalogSO;
using Solvane::Sounds::SoundSO;
using Solvane::Sounds::SoundType;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr float kFrame = 1.0f / 16.0f;

// 441 Hz fits the rate in exactly 100 samples, so looped tones have no seam.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds = 1.0f, float hz = 441.0f) {
  const auto frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  return engine::AudioClip::FromSamples(name, samples, 1, kRate);
}

inline float Rms(const std::vector<float>& mix) {
  double sum = 0.0;
  size_t count = 0;
  for (size_t i = 0; i < mix.size(); i += kChannels, ++count) sum += mix[i] * mix[i];
  return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// The stored preference entries, read from the file as the next run would.
inline engine::PrefsEntries StoredIn(const std::filesystem::path& file) {
  return testsupport::ReadPrefsFile(file).value_or(engine::PrefsEntries{});
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    ASSERT_TRUE(engine::AudioDevice::OpenLoopback(kRate, kChannels));
  }
  void TearDown() override {
    testsupport::ResetStatics();
    engine::AudioDevice::Close();
  }

  // A sound asset with one looping-capable tone per clip name ("" for an empty variant).
  SoundSO* Asset(const std::string& id, std::vector<std::string> clipNames = {"tone"}, float seconds = 1.0f) {
    auto sound = engine::MakeObject<SoundSO>();
    sound->setName(id);
    sound->_id = id;
    for (const auto& name : clipNames)
      sound->clips.push_back({name.empty() ? nullptr : Tone(id + "/" + name, seconds)});
    assets_.push_back(sound);
    return sound.get();
  }
  SoundCatalogSO* Catalog(std::vector<SoundSO*> musics, std::vector<SoundSO*> sfxs, std::vector<SoundSO*> ambiences) {
    auto catalog = engine::MakeObject<SoundCatalogSO>();
    for (auto* s : musics) catalog->musics.emplace_back(s);
    for (auto* s : sfxs) catalog->sfxs.emplace_back(s);
    for (auto* s : ambiences) catalog->ambiences.emplace_back(s);
    assets_.push_back(catalog);
    return catalog.get();
  }
  // The service under a "Systems"-like object, with the game's pool sizes unless told otherwise.
  void Start(SoundCatalogSO* catalog, int sfx = 10, int ambience = 5) {
    parent_ = engine::GameObject::Create("Systems");
    Sound::Initialize(catalog, parent_->transform(), sfx, ambience);
  }

  // Frames of `dt` until `seconds` of unscaled time have passed. The default frame is a power
  // of two, so fade steps add up exactly.
  static void StepFor(float seconds, float dt = kFrame) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine::Engine::Step(dt);
  }
  // Lets the mixer's gain ramps settle, then measures.
  static float Heard(float seconds = 0.1f) {
    engine::AudioDevice::RenderLoopback(kRate / 20);
    return Rms(engine::AudioDevice::RenderLoopback(static_cast<int>(seconds * kRate)));
  }
  static void Render(float seconds) { engine::AudioDevice::RenderLoopback(static_cast<int>(seconds * kRate)); }

  static engine::AudioSource& Music() { return *Sound::MusicSource(); }
  static engine::AudioSource& Sfx(size_t i) { return *Sound::SFXPool().at(i); }
  static engine::AudioSource& Ambience(size_t i) { return *Sound::AmbiencePool().at(i); }
  static float Fade(engine::AudioSource& source) { return Sound::FadeMultiplier(&source); }

  testsupport::PrefsFolder prefs_{"sound-prefs"};
  const std::filesystem::path dir_ = prefs_.path();
  const std::filesystem::path prefsFile_ = prefs_.PrefsFile();
  engine::GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<engine::Object>> assets_;
};

}  // namespace soundtest
