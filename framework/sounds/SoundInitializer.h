#pragma once
// Starts the sound service under its own object and stores every volume or mute change. It
// belongs on the persistent "Systems" object: the sources live as long as this object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/sounds/SoundCatalogSO.h"
#include "framework/sounds/SoundType.h"

namespace Solvane::Sounds {

class SoundInitializer : public engine::Behaviour {
 public:
  engine::Ref<SoundCatalogSO> _config;

  static constexpr int SfxPoolSize = 10;
  static constexpr int AmbiencePoolSize = 5;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Save(SoundType type, float volume);
  void Save(SoundType type, bool mute);
};

}  // namespace Solvane::Sounds
