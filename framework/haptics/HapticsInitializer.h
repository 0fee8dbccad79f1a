#pragma once
// Gives Haptics its provider and the stored switch, and stores every change of the switch.
// Belongs on the persistent "Systems" object or in the gameplay scene: in the first scene its
// subscription would die with that scene.
#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/haptics/HapticProviderType.h"
#include "framework/haptics/IHapticProvider.h"

namespace Solvane {

class HapticsInitializer : public engine::Behaviour {
 public:
  HapticProviderType _provider = HapticProviderType::DeviceHaptics;

  std::shared_ptr<HapticsCore::IHapticProvider> ChooseService() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  using ProviderTable = std::map<HapticProviderType, std::shared_ptr<HapticsCore::IHapticProvider>>;

  // One shared provider per type for the whole process, made on first use.
  static const ProviderTable& _providers();
  void Save(bool enable);
};

}  // namespace Solvane
