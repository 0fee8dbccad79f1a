#pragma once
// Connects LevelManager to the stored progress. It must wake exactly once per run (it sits on
// the persistent "Systems" object): a second wake would undo the in-memory sub-level reset.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/LevelCatalogSO.h"

namespace Solvane::GameLoop {

class LevelManagerInitializer : public engine::Behaviour {
 public:
  engine::Ref<LevelCatalogSO> _levelCatalog;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr const char* SAVE_LEVEL_KEY = "LEVEL_INDEX";
  static constexpr const char* SAVE_SUB_LEVEL_KEY = "SUB_LEVEL_INDEX";

  void SaveLevelProgress();
  void SaveSubLevelProgress();
};

}  // namespace Solvane::GameLoop
