/*
 * Ties the behaviour's life to Haptics: OnEnable subscribes Save to the switch event, Start
 * installs a provider and then loads the stored switch, and OnDisable ends the subscription. The
 * load relies on OnEnable having run.
 */
#include "framework/haptics/HapticsInitializer.h"

#include <fmt/format.h>

#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "framework/haptics/DeviceHapticsProvider.h"
#include "framework/haptics/Haptics.h"
#include "framework/haptics/HapticsSettings.h"

namespace Solvane {

using HapticsCore::Haptics;
using HapticsCore::Device::DeviceHapticsProvider;

const HapticsInitializer::ProviderTable& HapticsInitializer::_providers() {
  static const ProviderTable table{{HapticProviderType::DeviceHaptics, std::make_shared<DeviceHapticsProvider>()}};
  return table;
}

// A table hit hands out the shared instance. A miss logs a warning and makes a new provider on
// each call, which is not put in the table.
std::shared_ptr<HapticsCore::IHapticProvider> HapticsInitializer::ChooseService() const {
  const auto& table = _providers();
  auto it = table.find(_provider);
  if (it != table.end()) return it->second;
  engine::Log::Warning(fmt::format("Haptic Provider '{}' not found. Using default.", ToString(_provider)));
  return std::make_shared<DeviceHapticsProvider>();
}

void HapticsInitializer::OnEnable() { Haptics::OnHapticEnableChanged.Add(this, &HapticsInitializer::Save); }

void HapticsInitializer::OnDisable() { Haptics::OnHapticEnableChanged.Remove(this, &HapticsInitializer::Save); }

// Subscribed already, so the load below writes the switch straight back.
void HapticsInitializer::Start() {
  Haptics::Initialize(ChooseService());
  HapticsCore::HapticsSettings::Load();
}

// Ignores the event's argument, because HapticsSettings::Save reads the current switch from
// Haptics itself.
void HapticsInitializer::Save(bool) { HapticsCore::HapticsSettings::Save(); }

ENGINE_REGISTER_TYPE(HapticsInitializer, engine::Behaviour, PRIVATE_FIELD(_provider))

}  // namespace Solvane
