/*
 * Restores the saved level and sub-level indices into LevelManager on waking, then writes progress
 * back each time a completion event arrives while the component is enabled. It loads no level
 * itself.
 */
#include "framework/gameloop/LevelManagerInitializer.h"

#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/gameloop/LevelManager.h"
#include "engine/data/Registration.h"

namespace Solvane::GameLoop {

// A missing key reads as 0, so a first run starts at the first level and sub-level.
void LevelManagerInitializer::Awake() {
  int level = engine::PlayerPrefs::GetInt(SAVE_LEVEL_KEY, 0);
  int subLevel = engine::PlayerPrefs::GetInt(SAVE_SUB_LEVEL_KEY, 0);
  LevelManager::Initialize(_levelCatalog.get(), level, subLevel);
}

void LevelManagerInitializer::OnEnable() {
  LevelManager::OnLevelCompleted.Add(this, &LevelManagerInitializer::SaveLevelProgress);
  LevelManager::OnSubLevelCompleted.Add(this, &LevelManagerInitializer::SaveSubLevelProgress);
}

void LevelManagerInitializer::OnDisable() {
  LevelManager::OnLevelCompleted.Remove(this, &LevelManagerInitializer::SaveLevelProgress);
  LevelManager::OnSubLevelCompleted.Remove(this, &LevelManagerInitializer::SaveSubLevelProgress);
}

// Completion events come before the index advances, so these see the finished indices.
void LevelManagerInitializer::SaveLevelProgress() {
  // The level manager stays on the last index rather than passing it; so does the store.
  const int finished = LevelManager::LevelIndex();
  engine::PlayerPrefs::SetInt(SAVE_LEVEL_KEY, finished < std::numeric_limits<int>::max() ? finished + 1 : finished);
  // Finishing the last sub-level first stores its own index through the handler below; this write
  // then replaces it with 0 for the next level.
  engine::PlayerPrefs::SetInt(SAVE_SUB_LEVEL_KEY, 0);
  engine::PlayerPrefs::Save();
}

void LevelManagerInitializer::SaveSubLevelProgress() {
  int index = LevelManager::SubLevelIndex();
  // With 3 sub-levels, finishing index 0 stores 1, while finishing index 2 keeps 2.
  engine::PlayerPrefs::SetInt(SAVE_SUB_LEVEL_KEY, LevelManager::HasNextSubLevel() ? index + 1 : index);
  engine::PlayerPrefs::Save();
}

ENGINE_REGISTER_TYPE(LevelManagerInitializer, engine::Behaviour, PRIVATE_FIELD(_levelCatalog))

}  // namespace Solvane::GameLoop
