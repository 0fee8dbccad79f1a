/*
 * Puts two recorders at different depths beneath the haptics service. A test calls Provide to have
 * its requests land in a provider's journal, or reads device_ to see what went down to the
 * vibration library. SetUp and TearDown both reset the statics, so no provider or backend carries
 * over between tests. A test that expects a request to be played steps past the refusal period
 * with Warm first.
 */
#pragma once
// Fixture for haptics tests: fresh engine, service and device library, a provider that writes
// what reaches it into a journal, and a preference file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/haptics/Haptics.h"
#include "framework/haptics/DeviceHapticsProvider.h"
#include "framework/haptics/IHapticProvider.h"
#include "sdk/haptics/RecordingVibrationBackend.h"
#include "sdk/haptics/VibrationLibrary.h"
#include "support/PrefsFolder.h"
#include "support/Statics.h"

namespace haptictest {

using Solvane::HapticsCore::HapticPresetType;
using Solvane::HapticsCore::Haptics;

class JournalProvider : public Solvane::HapticsCore::IHapticProvider {
 public:
  JournalProvider(bool emphasis = true, bool preset = true) : emphasis_(emphasis), preset_(preset) {}
  bool SupportsEmphasis() const override { return emphasis_; }
  bool SupportsPreset() const override { return preset_; }
  void Initialize() override { journal.push_back("init"); }
  // Fixed two-decimal text lets a test compare whole lines: 0.5 and 1 become "emphasis 0.50 1.00".
  void PlayEmphasis(float a, float f) override { journal.push_back(fmt::format("emphasis {:.2f} {:.2f}", a, f)); }
  void PlayConstant(float a, float f, float d) override {
    journal.push_back(fmt::format("constant {:.2f} {:.2f} {:.2f}", a, f, d));
  }
  void PlayPreset(HapticPresetType type) override { journal.push_back(fmt::format("preset {}", static_cast<int>(type))); }

  std::vector<std::string> journal;

 private:
  bool emphasis_;
  bool preset_;
};

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // The backend goes in after Reset, so that the reset cannot undo it.
    device_ = std::make_shared<Vibration::RecordingVibrationBackend>();
    Vibration::VibrationLibrary::SetBackend(device_);
  }
  void TearDown() override { Reset(); }
  static void Reset() { testsupport::ResetStatics(); }
  // Past the first 0.1 s of the run, in which every request is refused.
  static void Warm() { engine::Engine::StepFrames(2, 0.125); }
  std::shared_ptr<JournalProvider> Provide(bool emphasis = true, bool preset = true) {
    auto provider = std::make_shared<JournalProvider>(emphasis, preset);
    Haptics::Initialize(provider);
    // Drops what Initialize itself wrote, such as "init", so the journal holds only what the test
    // asks for afterwards.
    provider->journal.clear();
    return provider;
  }

  std::shared_ptr<Vibration::RecordingVibrationBackend> device_;
  testsupport::PrefsFolder prefs_{"haptics-prefs"};
  // Built from prefs_, so both paths must stay declared after it: members are initialised in
  // declaration order.
  const std::filesystem::path dir_ = prefs_.path();
  const std::filesystem::path prefsFile_ = prefs_.PrefsFile();
};

}  // namespace haptictest
