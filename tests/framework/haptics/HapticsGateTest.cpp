/*
 * Checks the gate that each haptic request passes before it reaches a provider: the on/off switch,
 * the provider check and one shared rate limit. A journalling provider shows what got through, and
 * captured logs show which refusals are silent. Time is advanced by hand with engine steps, and
 * many steps are sums of powers of two so that intervals compare exactly. Several tests send a
 * second request at the same moment to find out whether the first one used up the time slot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HapticsTest.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "framework/haptics/HapticPresetSO.h"

namespace haptictest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Solvane::HapticsCore::HapticPlaybackMode;
using Solvane::HapticsCore::HapticPresetSO;

class HapticsGateTest : public HapticsTest {};

TEST_F(HapticsGateTest, WithoutAProviderEveryRequestThatPassesTheSwitchWarns) {
  Warm();
  engine::LogCapture log;
  Haptics::Play(HapticPresetType::SoftImpact);
  Haptics::PlayEmphasis();
  // The switch is tested before the provider, so the request after this adds no third warning.
  Haptics::Enable(false);
  Haptics::PlayConstant(1.0f, 1.0f, 1.0f);
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ElementsAre("[Haptics] Provider not initialized.", "[Haptics] Provider not initialized."));
  // Nothing was accepted, so nothing was stamped: the first request with a provider plays.
  Haptics::Enable(true);
  auto provider = Provide();
  Haptics::Play(HapticPresetType::SoftImpact);
  EXPECT_THAT(provider->journal, ElementsAre("preset 5"));
}

TEST_F(HapticsGateTest, OneRateLimitServesEveryKindOfRequest) {
  // The clock reaches 4 x 0.25 = 1 s, well past the opening interval.
  auto provider = Provide();
  engine::Engine::StepFrames(4, 0.25);
  Haptics::Play(HapticPresetType::SoftImpact);  // pick-up at 1 s
  engine::Engine::Step(0.0625);
  Haptics::Play(HapticPresetType::SoftImpact);  // landing 0.0625 s later: dropped
  Haptics::PlayEmphasis(0.3f, 0.4f);
  Haptics::PlayConstant(0.3f, 0.4f, 0.5f);
  // 0.0625 + 0.0375 = 0.1 s since the accepted request. Had the dropped requests been stamped too,
  // just 0.0375 s would have passed and this pulse would be dropped.
  engine::Engine::Step(0.0375);  // 0.1 s after the accepted one
  Haptics::PlayEmphasis(0.3f, 0.4f);
  EXPECT_THAT(provider->journal, ElementsAre("preset 5", "emphasis 0.30 0.40"));
}

TEST_F(HapticsGateTest, ARequestExactlyTheIntervalAfterTheLastAcceptedOnePasses) {
  auto provider = Provide();
  Haptics::EnableLimiter(0.125f);  // exact in binary, unlike 0.1
  Warm();
  Haptics::Play(HapticPresetType::LightImpact);
  // The gap equals the interval exactly, so the limiter has to accept equality and not just longer
  // gaps.
  engine::Engine::Step(0.125);
  Haptics::Play(HapticPresetType::LightImpact);
  EXPECT_EQ(provider->journal.size(), 2u);
}

TEST_F(HapticsGateTest, EveryRequestInTheFirstTenthOfASecondIsRefused) {
  auto provider = Provide();
  // Requests come at 0, 0.0625 and 0.125 s, and just the last one plays. The limiter behaves as if
  // a request had been accepted at time zero, which is why other tests call Warm() first.
  Haptics::Play(HapticPresetType::Failure);
  engine::Engine::Step(0.0625);
  Haptics::Play(HapticPresetType::Failure);
  engine::Engine::Step(0.0625);
  Haptics::Play(HapticPresetType::Failure);
  EXPECT_THAT(provider->journal, ElementsAre("preset 7"));
}

TEST_F(HapticsGateTest, TheSwitchDropsRequestsSilentlyAndStampsNothing) {
  auto provider = Provide();
  Warm();
  Haptics::Enable(false);
  engine::LogCapture log;
  Haptics::Play(HapticPresetType::MediumImpact);
  Haptics::Enable(true);
  // Plays at the very moment of the dropped request, which shows that the switched-off one left no
  // stamp.
  Haptics::Play(HapticPresetType::MediumImpact);
  EXPECT_THAT(provider->journal, ElementsAre("preset 2"));
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(HapticsGateTest, LimiterCanBeWidenedAndRemoved) {
  struct Case {
    const char* what;
    void (*setUp)();
    size_t played;  // of four requests 0.0625 s apart
  };
  // The requests come at 0, 0.0625, 0.125 and 0.1875 s. The default 0.1 s accepts the first and
  // third; 0.2 s accepts the first alone, since 0.1875 is still too early. A negative interval
  // acts like no limit.
  const Case cases[] = {
      {"default", [] {}, 2},
      {"0.2 s", [] { Haptics::EnableLimiter(0.2f); }, 1},
      {"disabled", [] { Haptics::DisableLimiter(); }, 4},
      {"negative", [] { Haptics::EnableLimiter(-1.0f); }, 4},
  };
  for (const Case& c : cases) {
    Reset();
    auto provider = Provide();
    Warm();
    c.setUp();
    for (int i = 0; i < 4; ++i) {
      Haptics::Play(HapticPresetType::LightImpact);
      engine::Engine::Step(0.0625);
    }
    EXPECT_EQ(provider->journal.size(), c.played) << c.what;
  }
}

TEST_F(HapticsGateTest, ProviderCapabilitiesDecideWhatAnAcceptedRequestBecomes) {
  auto noPresets = Provide(/*emphasis=*/false, /*preset=*/false);
  Warm();
  // Acceptance comes before the capability check, so the pulse sent right after this is dropped.
  // The one 0.125 s later falls back to a constant of 0.1 s with the same strength and frequency.
  Haptics::Play(HapticPresetType::Success);  // uses up the slot, plays nothing
  Haptics::PlayEmphasis(0.7f, 0.2f);
  engine::Engine::Step(0.125);
  Haptics::PlayEmphasis(0.7f, 0.2f);
  EXPECT_THAT(noPresets->journal, ElementsAre("constant 0.70 0.20 0.10"));
}

TEST_F(HapticsGateTest, PresetAssetsPlayByTheirMode) {
  auto provider = Provide();
  auto pulse = engine::MakeObject<HapticPresetSO>();
  auto buzz = engine::MakeObject<HapticPresetSO>();
  buzz->playbackMode = HapticPlaybackMode::Constant;
  buzz->intensity = 0.9f;
  buzz->frequency = 0.1f;
  buzz->duration = 0.4f;
  auto odd = engine::MakeObject<HapticPresetSO>();
  odd->playbackMode = static_cast<HapticPlaybackMode>(5);
  engine::LogCapture log;

  // All requests here share one moment, so the limiter must be off for more than one to play.
  Haptics::DisableLimiter();
  Haptics::Play(pulse.get());
  Haptics::Play(buzz.get());
  Haptics::Play(odd.get());
  Haptics::Play(engine::Ref<HapticPresetSO>());
  engine::Object::DestroyImmediate(pulse.get());
  // The shared pointer still owns the memory, but the destroyed asset counts as null and gives the
  // second warning. The preset with the unknown mode gives none.
  Haptics::Play(pulse.get());

  EXPECT_THAT(provider->journal, ElementsAre("emphasis 0.50 0.50", "constant 0.90 0.10 0.40"));
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning), ElementsAre("[Haptics] Preset null.", "[Haptics] Preset null."));
}

TEST_F(HapticsGateTest, SwitchChangesAreAnnouncedEvenWhenNothingChanged) {
  std::vector<bool> announced;
  Haptics::OnHapticEnableChanged.Add(engine::EventKey(), [&](bool on) { announced.push_back(on); });
  // The switch is already on, yet subscribers are told. Code that listens has to cope with
  // repeated values.
  Haptics::Enable(true);
  Haptics::ToggleEnable();
  Haptics::ToggleEnable();
  Haptics::Enable(false);
  EXPECT_THAT(announced, ElementsAre(true, false, true, false));
  EXPECT_FALSE(Haptics::HapticsEnabled());
}

TEST_F(HapticsGateTest, InitializeWithoutAProviderKeepsTheCurrentOne) {
  auto provider = std::make_shared<JournalProvider>();
  Haptics::Initialize(provider);
  // A null provider is ignored: the current one stays and is not initialized a second time.
  Haptics::Initialize(nullptr);
  EXPECT_EQ(Haptics::Provider(), provider);
  EXPECT_THAT(provider->journal, ElementsAre("init"));
}

// A preset whose mode is neither of the two plays nothing and uses up no time slot.
TEST_F(HapticsGateTest, APresetWithAnUnknownModePlaysNothingAndLeavesTheRateLimitAlone) {
  auto provider = Provide();
  Warm();
  auto odd = engine::MakeObject<HapticPresetSO>();
  odd->playbackMode = static_cast<HapticPlaybackMode>(7);
  engine::LogCapture log;
  // The mode is sorted out before the rate limit is touched, unlike an unknown preset type, which
  // is accepted first and does use up the slot.
  Haptics::Play(odd);
  EXPECT_THAT(provider->journal, IsEmpty());
  EXPECT_THAT(log.Entries(), IsEmpty());
  Haptics::Play(HapticPresetType::Success);
  EXPECT_THAT(provider->journal, ElementsAre("preset 6")) << "the next request at once still plays";
}

}  // namespace
}  // namespace haptictest
