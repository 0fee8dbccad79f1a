#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "framework/arttoolkit/ColorsCatalogSO.h"

namespace Solvane::ArtToolkit {

// Hands the scene's colour catalogues to Colors when it wakes.
class ColorsInitializer : public engine::Behaviour {
 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(ColorsInitializer)
  std::vector<engine::Ref<ColorsCatalogSO>> _catalogs;
};

}  // namespace Solvane::ArtToolkit
