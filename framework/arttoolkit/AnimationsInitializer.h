#pragma once
// Installs the scene's animation settings as Animations::Configs when it starts. It must start
// before the first board wakes, since the board reads the settings then.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "framework/arttoolkit/AnimationsConfigsSO.h"

namespace Solvane::ArtToolkit {

class AnimationsInitializer : public engine::Behaviour {
 public:

 protected:
  void Start() override;

 private:
  ENGINE_DATA_FRIEND(AnimationsInitializer)
  engine::Ref<AnimationsConfigsSO> _config;
};

}  // namespace Solvane::ArtToolkit
