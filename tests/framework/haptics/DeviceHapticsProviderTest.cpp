/*
 * Checks how DeviceHapticsProvider turns preset, pulse and constant requests into calls on the
 * vibration library, which are read back from a recording device. Most tests call the provider
 * directly and so bypass the switch and the rate limit; the last one goes through Haptics to show
 * how the two layers combine.
 */
#include "framework/haptics/DeviceHapticsProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HapticsTest.h"

namespace haptictest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Solvane::HapticsCore::Device::DeviceHapticsProvider;
using Vibration::VibrationPreset;

class DeviceHapticsProviderTest : public HapticsTest {};

TEST_F(DeviceHapticsProviderTest, EachPresetReachesTheLibraryPresetOfTheSameName) {
  const std::pair<HapticPresetType, VibrationPreset> table[] = {
      {HapticPresetType::Selection, VibrationPreset::Selection},
      {HapticPresetType::LightImpact, VibrationPreset::LightImpact},
      {HapticPresetType::MediumImpact, VibrationPreset::MediumImpact},
      {HapticPresetType::HeavyImpact, VibrationPreset::HeavyImpact},
      {HapticPresetType::RigidImpact, VibrationPreset::RigidImpact},
      {HapticPresetType::SoftImpact, VibrationPreset::SoftImpact},
      {HapticPresetType::Success, VibrationPreset::Success},
      {HapticPresetType::Failure, VibrationPreset::Failure},
      {HapticPresetType::Warning, VibrationPreset::Warning},
  };
  DeviceHapticsProvider provider;
  for (const auto& [type, expected] : table) {
    device_->Clear();
    provider.PlayPreset(type);
    // Stops the test when the count is wrong, since the next line reads element 0.
    ASSERT_EQ(device_->Records().size(), 1u) << static_cast<int>(type);
    EXPECT_EQ(device_->Records()[0].preset, expected) << static_cast<int>(type);
  }
  // The two enums number their presets differently. HapticsGateTest journals MediumImpact as 2,
  // which is Warning in the library, so a plain cast would play the wrong preset; the mapping has
  // to go by name.
  EXPECT_EQ(static_cast<int>(VibrationPreset::SoftImpact), 8);
  EXPECT_EQ(static_cast<int>(VibrationPreset::Warning), 2);
}

TEST_F(DeviceHapticsProviderTest, ValuesThatNameNoPresetPlayNothing) {
  DeviceHapticsProvider provider;
  // Values outside the enum must fall through the mapping without a default preset.
  provider.PlayPreset(static_cast<HapticPresetType>(9));
  provider.PlayPreset(static_cast<HapticPresetType>(-1));
  EXPECT_THAT(device_->Records(), IsEmpty());
}

TEST_F(DeviceHapticsProviderTest, PulseAndConstantPassTheirArgumentsThrough) {
  DeviceHapticsProvider provider;
  EXPECT_TRUE(provider.SupportsEmphasis());
  EXPECT_TRUE(provider.SupportsPreset());
  provider.PlayEmphasis(0.25f, 0.75f);
  provider.PlayConstant(0.5f, 0.125f, 0.3f);
  // 0.125 is exact in binary and lies halfway between two steps, so two decimals round it to the
  // even digit, 0.12.
  EXPECT_THAT(device_->Lines(), ElementsAre("emphasis 0.25 0.75", "constant 0.50 0.12 0.30"));
}

TEST_F(DeviceHapticsProviderTest, AnOutOfRangePresetThroughTheServiceUsesUpTheSlotButPlaysNothing) {
  Haptics::Initialize(std::make_shared<DeviceHapticsProvider>());
  Warm();
  Haptics::Play(static_cast<HapticPresetType>(9));
  // The service accepts the unknown value and stamps its time before the provider finds nothing to
  // play, so this request at the same moment is dropped. After 0.125 s the default interval of 0.1
  // s has passed and the same request plays.
  Haptics::Play(HapticPresetType::Failure);
  EXPECT_THAT(device_->Records(), IsEmpty());
  engine::Engine::Step(0.125);
  Haptics::Play(HapticPresetType::Failure);
  EXPECT_THAT(device_->Lines(), ElementsAre("preset Failure"));
}

}  // namespace
}  // namespace haptictest
