/*
 * Checks that HapticsInitializer restores the haptics switch from the preferences, installs a
 * provider and stores later changes. Seed() prepares the preference file as an earlier run would
 * have left it, Place() creates the component, and the next engine step starts it. A hook in the
 * preference store reads each temporary file just before it replaces the real one, so flushes_
 * holds the stored switch once for each save, in order.
 */
#include "framework/haptics/HapticsInitializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "HapticsTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsCodec.h"
#include "framework/haptics/DeviceHapticsProvider.h"
#include "framework/haptics/HapticsSettings.h"

namespace haptictest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Solvane::HapticProviderType;
using Solvane::HapticsInitializer;

class HapticsInitializerTest : public HapticsTest {
 protected:
  // What an earlier run left in the store; nullopt for a first run.
  void Seed(std::optional<int> stored) {
    // The hook is removed first so that the saves made while seeding are not recorded.
    engine::PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
    engine::PlayerPrefs::DeleteAll();
    if (stored) engine::PlayerPrefs::SetInt("HAPTICS_ENABLED", *stored);
    engine::PlayerPrefs::Save();
    // Closing and opening again makes the store read its values back from the file, as a new run
    // would.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(prefsFile_);
    engine::PlayerPrefs::SetBeforeRenameHookForTesting([this](const std::filesystem::path& temp) {
      flushes_.push_back(StoredSwitch(temp));
    });
  }
  // The initializer wakes and is enabled now; it starts with the next frame.
  HapticsInitializer* Place(HapticProviderType type = HapticProviderType::DeviceHaptics) {
    auto* go = engine::GameObject::Create("Systems");
    // The object is inactive while the component is added, so the provider type is set before the
    // component wakes.
    go->SetActive(false);
    auto* init = go->AddComponent<HapticsInitializer>();
    init->_provider = type;
    go->SetActive(true);
    return init;
  }
  // Decodes the file directly instead of asking PlayerPrefs, so it shows what was written and not
  // what is held in memory. The fallback texts keep a bad file, an absent key and a wrong type
  // apart in a failed expectation.
  static std::string StoredSwitch(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto entries = engine::PrefsCodec::Decode(text.str(), error);
    if (!entries) return "unreadable";
    auto it = entries->find("HAPTICS_ENABLED");
    if (it == entries->end()) return "-";
    const int* value = std::get_if<int>(&it->second);
    return value ? std::to_string(*value) : "not an int";
  }

  std::vector<std::string> flushes_;
};

TEST_F(HapticsInitializerTest, AtStartTheStoredSwitchIsLoadedAndWrittenBack) {
  struct Case {
    std::optional<int> stored;
    bool enabled;
    const char* written;
  };
  // A missing value means on, and otherwise 1 alone means on. The stored 5 therefore reads as off
  // and is written back as 0.
  const Case cases[] = {{std::nullopt, true, "1"}, {1, true, "1"}, {0, false, "0"}, {5, false, "0"}};
  for (const Case& c : cases) {
    const std::string what = c.stored ? std::to_string(*c.stored) : "none";
    Reset();
    Seed(c.stored);
    flushes_.clear();
    Place();
    // Waking writes nothing; the load and the write-back happen at start, in the step that
    // follows.
    EXPECT_THAT(flushes_, IsEmpty()) << what;
    engine::Engine::Step();
    EXPECT_EQ(Haptics::HapticsEnabled(), c.enabled) << what;
    EXPECT_THAT(flushes_, ElementsAre(c.written)) << what;
  }
}

TEST_F(HapticsInitializerTest, EveryLaterChangeIsStoredAtOnceUntilDisabled) {
  Seed(std::nullopt);
  HapticsInitializer* init = Place();
  engine::Engine::Step();
  Haptics::ToggleEnable();
  // The switch is already off after the toggle, but the change is announced again and so saved
  // again, which gives the second "0". Once the component is disabled, switching on is no longer
  // stored and the file keeps "0".
  Haptics::Enable(false);
  init->setEnabled(false);
  Haptics::Enable(true);
  EXPECT_THAT(flushes_, ElementsAre("1", "0", "0"));
  EXPECT_EQ(StoredSwitch(prefsFile_), "0");
}

TEST_F(HapticsInitializerTest, StoredOffDropsEveryRequestSilently) {
  Seed(0);
  Place();
  // Enough frames pass for the rate limit to let a request through, so the stored switch is what
  // drops it.
  engine::Engine::StepFrames(10);
  engine::LogCapture log;
  Haptics::Play(Solvane::HapticsCore::HapticPresetType::MediumImpact);
  EXPECT_THAT(device_->Records(), IsEmpty());
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(HapticsInitializerTest, TheSharedDeviceProviderServesEveryInitializer) {
  Seed(std::nullopt);
  Place();
  engine::Engine::Step();
  auto first = Haptics::Provider();
  ASSERT_NE(std::dynamic_pointer_cast<Solvane::HapticsCore::Device::DeviceHapticsProvider>(first), nullptr);
  // The second initializer installs the same provider object as the first, so the pointer taken
  // before must still match after its start.
  Place();
  engine::Engine::Step();
  EXPECT_EQ(Haptics::Provider(), first);
  engine::Engine::StepFrames(10);
  Haptics::Play(Solvane::HapticsCore::HapticPresetType::SoftImpact);
  EXPECT_THAT(device_->Lines(), ElementsAre("preset SoftImpact"));
}

TEST_F(HapticsInitializerTest, AnUnknownProviderTypeFallsBackToANewDeviceProvider) {
  Seed(std::nullopt);
  HapticsInitializer* init = Place();
  // The type is changed after waking and ChooseService() is called directly, so no frame is
  // needed.
  init->_provider = static_cast<HapticProviderType>(3);
  engine::LogCapture log;
  auto chosen = init->ChooseService();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Haptic Provider '3' not found. Using default."));
  ASSERT_NE(std::dynamic_pointer_cast<Solvane::HapticsCore::Device::DeviceHapticsProvider>(chosen), nullptr);
  init->_provider = HapticProviderType::DeviceHaptics;
  // The fallback builds a provider of its own, distinct from the shared one. The known type
  // returns the same shared object on repeated calls.
  EXPECT_NE(init->ChooseService(), chosen);
  EXPECT_EQ(init->ChooseService(), init->ChooseService());
}

}  // namespace
}  // namespace haptictest
