/*
 * Checks that haptic presets and the initializer component can be built from JSON files on disk.
 * Each test writes its files under a temporary asset root, loads them through the data layer and,
 * where playback matters, compares what reaches the recording device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HapticsTest.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "framework/haptics/HapticPresetSO.h"
#include "framework/haptics/HapticsInitializer.h"

namespace haptictest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using Solvane::HapticsCore::HapticPlaybackMode;
using Solvane::HapticsCore::HapticPresetSO;

class HapticsDataTest : public HapticsTest {
 protected:
  void SetUp() override {
    HapticsTest::SetUp();
    // The folder has to exist before Write() is used, because opening an output stream does not
    // create directories.
    root_ = dir_ / "assets";
    fs::create_directories(root_ / "haptics");
    engine::DataLayer::Initialize(root_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // loads the file.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
  fs::path root_;
};

TEST_F(HapticsDataTest, PresetFilesReadTheModeByNameAndKeepTheDefaults) {
  // In the raw string \n stays two characters, so it reaches the JSON parser as an escape.
  // Frequency and duration are left out on purpose to show that their defaults survive.
  Write("haptics/Buzz.asset.json", R"({"type": "HapticPresetSO", "fields": {
      "description": "long\nbuzz", "playbackMode": "Constant", "intensity": 0.8}})");
  Write("haptics/Tap.asset.json", R"({"type": "HapticPresetSO", "fields": {}})");
  auto buzz = engine::Assets::Load<HapticPresetSO>("haptics/Buzz.asset.json");
  auto tap = engine::Assets::Load<HapticPresetSO>("haptics/Tap.asset.json");
  EXPECT_EQ(buzz->playbackMode, HapticPlaybackMode::Constant);
  EXPECT_FLOAT_EQ(buzz->intensity, 0.8f);
  EXPECT_FLOAT_EQ(buzz->duration, 0.1f);
  EXPECT_EQ(tap->playbackMode, HapticPlaybackMode::Emphasis);
  EXPECT_FLOAT_EQ(tap->frequency, 0.5f);

  Haptics::Initialize(std::make_shared<Solvane::HapticsCore::Device::DeviceHapticsProvider>());
  // Both presets are played at the same moment, so the rate limit would drop the second one.
  Haptics::DisableLimiter();
  Haptics::Play(buzz);
  Haptics::Play(tap);
  EXPECT_THAT(device_->Lines(), ElementsAre("constant 0.80 0.50 0.10", "emphasis 0.50 0.50"));
}

TEST_F(HapticsDataTest, ANewPresetTakesTheDesignersDefaultName) {
  // The name comes from the constructor; no asset file is involved.
  EXPECT_EQ(HapticPresetSO().name(), "New Haptic Preset");
}

TEST_F(HapticsDataTest, TheInitializerComesFromATemplateWithItsProviderType) {
  Write("haptics/Systems.template.json", R"({"objects": [{"id": 1, "name": "Systems", "components": [
      {"id": 2, "type": "HapticsInitializer", "fields": {"_provider": "DeviceHaptics"}}]}]})");
  engine::Instantiate(engine::Assets::LoadTemplate("haptics/Systems.template.json").get());
  // The frames let the component start and install its provider, and carry the clock past the
  // opening interval in which requests are refused.
  engine::Engine::StepFrames(10);
  Haptics::Play(HapticPresetType::RigidImpact);
  EXPECT_THAT(device_->Lines(), ElementsAre("preset RigidImpact"));
}

}  // namespace
}  // namespace haptictest
