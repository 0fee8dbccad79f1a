#pragma once
// The shipped scenes and services booted as the host boots them, but playing a level catalogue
// made in code (levels without boards), so the flow is tested apart from the shipped levels.
// Every sound effect, music start and haptic lands in one journal, in order.
#include <memory>
#include <string>
#include <vector>

#include "GameplayBoot.h"
#include "engine/audio/AudioDevice.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "framework/haptics/IHapticProvider.h"
#include "game/flow/LevelDataSO.h"

namespace playtest {

class PlayFlowTest;

class JournalHaptics : public Solvane::HapticsCore::IHapticProvider {
 public:
  explicit JournalHaptics(PlayFlowTest& test) : test_(test) {}
  bool SupportsEmphasis() const override { return true; }
  bool SupportsPreset() const override { return true; }
  void Initialize() override {}
  void PlayEmphasis(float, float) override { Note("haptic emphasis"); }
  void PlayConstant(float, float, float) override { Note("haptic constant"); }
  void PlayPreset(Solvane::HapticsCore::HapticPresetType type) override {
    static const char* const names[] = {"Selection",   "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                                        "SoftImpact", "Success",     "Failure",      "Warning"};
    const int index = static_cast<int>(type);
    Note(std::string("haptic ") + (index >= 0 && index < 9 ? names[index] : "?"));
  }

 private:
  void Note(const std::string& what);
  PlayFlowTest& test_;
};

class PlayFlowTest : public GameplayBootTest {
 protected:
  using Sound = Solvane::Sounds::Sound;

  // A catalogue of `singles` single levels followed by one composite of `steps` sub-levels.
  void MakeCatalog(int singles, int steps) {
    catalog_ = engine::MakeObject<Solvane::GameLoop::LevelCatalogSO>();
    for (int i = 0; i < singles; ++i) catalog_->levels.push_back(Keep(MakeLevel("single " + std::to_string(i))));
    if (steps > 0) {
      auto composite = engine::MakeObject<Solvane::GameLoop::CompositeLevelDataSO>();
      composite->setName("composite");
      for (int i = 0; i < steps; ++i) composite->subLevels.push_back(Keep(MakeLevel("step " + std::to_string(i))));
      catalog_->levels.push_back(Keep(composite));
    }
  }

  // Sources play into memory, so the music's playing state is what a player would hear.
  void TearDown() override {
    GameplayBootTest::TearDown();
    engine::AudioDevice::Close();
  }

  // Boots into the first board of the catalogue entry at `level`, journaling from the first
  // frame on (the cold start's board start included).
  void BootInto(int level) {
    ASSERT_TRUE(engine::AudioDevice::OpenLoopback());
    StoreProgress(level, 0);
    Sound::OnSFXPlayed.Add(engine::EventKey::Of(this, &PlayFlowTest::BootInto),
                           [this](const std::string& id) { Note("sfx " + id); });
    Sound::OnMusicStarted.Add(engine::EventKey::Of(this, &PlayFlowTest::MakeCatalog),
                              [this](const std::string& id) { Note("music " + id); });
    GameManager::OnEnterState.Add(engine::EventKey::Of(this, &PlayFlowTest::Note), [this](GameState s) {
      if (s == GameState::Playing) Note("enter Playing");
    });
    engine::Engine::Boot();
    Frames(1);
    // The initializers have started; the first level load is frames away and finds our catalogue.
    Solvane::HapticsCore::Haptics::Initialize(std::make_shared<JournalHaptics>(*this));
    Solvane::HapticsCore::Haptics::DisableLimiter();
    Solvane::GameLoop::LevelManager::Initialize(catalog_.get(), level, 0);
    recorder_ = std::make_shared<RecordingProvider>();
    Solvane::Analytics::Analytics::RegisterProvider(recorder_);
    for (int i = 0; i < 60 && GameManager::CurrentState() != GameState::Playing; ++i) Frames(1);
    ASSERT_EQ(GameManager::CurrentState(), GameState::Playing);
  }

  // Steps frame by frame; every journal entry notes the frame it came in.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame_;
      engine::Engine::Step();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  void Note(const std::string& what) {
    journal.push_back(what);
    frames_.push_back(frame_);
  }
  // The frame of the last entry `what` (-1 when there is none).
  int FrameOf(const std::string& what) const {
    for (size_t i = journal.size(); i-- > 0;)
      if (journal[i] == what) return frames_[i];
    return -1;
  }
  void ClearJournal() {
    journal.clear();
    frames_.clear();
  }
  // Steps until the state is Playing again after a load.
  void AwaitPlaying() {
    for (int i = 0; i < 120 && GameManager::CurrentState() != GameState::Playing; ++i) Frames(1);
  }

  static float Music() { return Sound::FadeMultiplier(Sound::MusicSource()); }
  static void LoseAllLives() {
    for (int i = 0; i < 3; ++i) Diagram::OnIncorrect.Invoke();
  }
  static void WinBoard() { GameManager::ChangeState(GameState::Victory); }
  void GrantRevive() {
    Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
    Popup()._reviveButton->Press();
    Sdk::PublisherAdsSdk::FinishPlayingVideos();
  }
  void RefuseRevive() {
    Popup()._refuseButton->Press();
    Frames(30);  // the popup's closing
  }

  std::vector<std::string> journal;

 private:
  friend class JournalHaptics;
  std::vector<int> frames_;
  int frame_ = 0;

  std::shared_ptr<LevelDataSO> MakeLevel(const std::string& name) {
    auto level = engine::MakeObject<LevelDataSO>();
    level->setName(name);
    level->levelName = name;
    return level;
  }
  template <class T>
  T* Keep(std::shared_ptr<T> asset) {
    assets_.push_back(asset);
    return asset.get();
  }

  std::shared_ptr<Solvane::GameLoop::LevelCatalogSO> catalog_;
  std::vector<std::shared_ptr<engine::Object>> assets_;
};

inline void JournalHaptics::Note(const std::string& what) { test_.Note(what); }

}  // namespace playtest
