/*
 * Follows sound settings between the preference file and the running service: what loading takes
 * from the file, when a change is written back and what the file then holds. Tests first seed the
 * store, then boot the initializer, change something through the service and compare the file's
 * eight keys as one string. Seeding has to come before booting, since it reopens the store and
 * installs the hook that counts the writes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "SoundTest.h"
#include "engine/core/GameObject.h"
#include "framework/sounds/SoundInitializer.h"
#include "framework/sounds/SoundSettings.h"

namespace soundtest {
namespace {

using Solvane::Sounds::SoundInitializer;
using Solvane::Sounds::SoundSettings;

// "VOLUME_MASTER=1 ... MUTE_AMBIENCE=0" in the stored order of the keys; "-" for an absent key.
std::string Described(const engine::PrefsEntries& entries) {
  const char* keys[] = {"VOLUME_MASTER", "VOLUME_MUSIC", "VOLUME_SFX", "VOLUME_AMBIENCE",
                        "MUTE_MASTER",   "MUTE_MUSIC",   "MUTE_SFX",   "MUTE_AMBIENCE"};
  std::string out;
  for (const char* key : keys) {
    auto it = entries.find(key);
    std::string value = "-";
    if (it != entries.end()) {
      // The general format prints 1.0 as "1" and 0.25 as "0.25". An entry that is neither float
      // nor int keeps the "-".
      if (const float* f = std::get_if<float>(&it->second)) value = fmt::format("{:g}", *f);
      if (const int* i = std::get_if<int>(&it->second)) value = std::to_string(*i);
    }
    out += (out.empty() ? "" : " ") + std::string(key) + "=" + value;
  }
  return out;
}

class SoundSettingsTest : public SoundTest {
 protected:
  // What an earlier run left in the store.
  void Seed(const std::function<void()>& write) {
    write();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(prefsFile_);
    // Installed after the save above, so flushes_ counts only what the code under test writes.
    engine::PlayerPrefs::SetBeforeRenameHookForTesting([this](const std::filesystem::path&) { ++flushes_; });
  }
  // The game's start: the initializer on the persistent object wakes, then is enabled.
  SoundInitializer* Boot() {
    catalog_ = Catalog({Asset("music_main")}, {Asset("sfx_clap")}, {});
    auto* systems = engine::GameObject::Create("Systems");
    // Kept inactive while the component is added, because waking would otherwise come before
    // _config is set.
    systems->SetActive(false);
    auto* init = systems->AddComponent<SoundInitializer>();
    init->_config = catalog_;
    systems->SetActive(true);
    return init;
  }
  std::string Stored() const { return Described(StoredIn(prefsFile_)); }

  SoundCatalogSO* catalog_ = nullptr;
  int flushes_ = 0;
};

TEST_F(SoundSettingsTest, FirstRunStartsAtFullVolumeWritesNothingThenStoresAllEightKeys) {
  // Even an empty seed is needed, for the reopened store and the write counter.
  Seed([] {});
  Boot();
  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 1.0f);
  EXPECT_FALSE(Sound::IsMuted(SoundType::SFX));
  EXPECT_EQ(flushes_, 0);
  EXPECT_EQ(Stored(), "VOLUME_MASTER=- VOLUME_MUSIC=- VOLUME_SFX=- VOLUME_AMBIENCE=- MUTE_MASTER=- MUTE_MUSIC=- "
                      "MUTE_SFX=- MUTE_AMBIENCE=-");

  // A single change writes the whole state, so the seven untouched settings appear with their
  // defaults.
  Sound::ToggleMute(SoundType::Music);
  EXPECT_EQ(flushes_, 1);
  EXPECT_EQ(Stored(), "VOLUME_MASTER=1 VOLUME_MUSIC=1 VOLUME_SFX=1 VOLUME_AMBIENCE=1 MUTE_MASTER=0 MUTE_MUSIC=1 "
                      "MUTE_SFX=0 MUTE_AMBIENCE=0");
  Sound::ChangeVolume(0.25f, SoundType::SFX);
  EXPECT_EQ(flushes_, 2);
  EXPECT_EQ(Stored(), "VOLUME_MASTER=1 VOLUME_MUSIC=1 VOLUME_SFX=0.25 VOLUME_AMBIENCE=1 MUTE_MASTER=0 MUTE_MUSIC=1 "
                      "MUTE_SFX=0 MUTE_AMBIENCE=0");
}

TEST_F(SoundSettingsTest, StoredValuesLoadNormalisedAndTheNextSaveWritesTheNormalForm) {
  Seed([] {
    // Out of range on purpose: 1.7 loads as 1.0.
    engine::PlayerPrefs::SetFloat("VOLUME_MUSIC", 1.7f);
    engine::PlayerPrefs::SetFloat("VOLUME_SFX", 0.4f);
    // Only 1 counts as muted, so 2 loads as unmuted and the next save turns it into 0.
    engine::PlayerPrefs::SetInt("MUTE_SFX", 2);
    engine::PlayerPrefs::SetInt("MUTE_AMBIENCE", 1);
    engine::PlayerPrefs::SetInt("MUTE_MASTER", 1);
  });
  Boot();
  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Sound::SFXVolume(), 0.4f);
  EXPECT_FALSE(Sound::IsMuted(SoundType::SFX));
  EXPECT_TRUE(Sound::IsMuted(SoundType::Ambience));
  EXPECT_TRUE(Sound::IsMuted(SoundType::Master));
  EXPECT_EQ(flushes_, 0);  // loading writes nothing back

  // Master is at 1 already; the call is made for the save it triggers.
  Sound::ChangeVolume(1.0f, SoundType::Master);
  EXPECT_EQ(Stored(), "VOLUME_MASTER=1 VOLUME_MUSIC=1 VOLUME_SFX=0.4 VOLUME_AMBIENCE=1 MUTE_MASTER=1 MUTE_MUSIC=0 "
                      "MUTE_SFX=0 MUTE_AMBIENCE=1");
}

TEST_F(SoundSettingsTest, AStoredMasterMuteComesBackButEverySourceKeepsSounding) {
  Seed([] { engine::PlayerPrefs::SetInt("MUTE_MASTER", 1); });
  Boot();
  Sound::PlayMusic("music_main", 0.0f);
  EXPECT_TRUE(Sound::IsMuted(SoundType::Master));
  // The restored flag is visible through IsMuted but takes no part in the source's volume.
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
  EXPECT_GT(Heard(), 0.05f);
}

TEST_F(SoundSettingsTest, TheInitializerBuildsTheGamesSourcesUnderItsOwnObject) {
  Seed([] {});
  SoundInitializer* init = Boot();
  // The fixture's Start is not called here, so the sizes 10 and 5 are those the initializer
  // passes.
  EXPECT_EQ(Sound::SFXPool().size(), 10u);
  EXPECT_EQ(Sound::AmbiencePool().size(), 5u);
  EXPECT_EQ(Music().transform()->parent(), init->transform());
}

TEST_F(SoundSettingsTest, ADisabledInitializerStoresNothingUntilEnabledAgain) {
  Seed([] {});
  SoundInitializer* init = Boot();
  init->setEnabled(false);
  // The service takes the new volume, but nothing is listening to store it.
  Sound::ChangeVolume(0.5f, SoundType::Music);
  EXPECT_EQ(flushes_, 0);
  init->setEnabled(true);
  Sound::Mute(SoundType::SFX);
  EXPECT_EQ(flushes_, 1);
  // The 0.5 set while disabled is written along with the mute, because a save covers the current
  // state and not just the change.
  EXPECT_EQ(Stored(), "VOLUME_MASTER=1 VOLUME_MUSIC=0.5 VOLUME_SFX=1 VOLUME_AMBIENCE=1 MUTE_MASTER=0 MUTE_MUSIC=0 "
                      "MUTE_SFX=1 MUTE_AMBIENCE=0");
}

TEST_F(SoundSettingsTest, CatalogueVolumesPlayNoPartAtLoadOnlyInValidation) {
  Seed([] {});
  catalog_ = Catalog({}, {}, {});
  catalog_->musicVolume = 0.2f;
  catalog_->OnValidate();  // before the service starts: ignored
  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 1.0f);

  Start(catalog_);
  // With no stored keys loading falls back to 1, not to the catalogue's 0.2.
  SoundSettings::Load(catalog_);
  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 1.0f);
  // The same call that was ignored earlier applies now that the service runs.
  catalog_->OnValidate();
  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 0.2f);
}

}  // namespace
}  // namespace soundtest
