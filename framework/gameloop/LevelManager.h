#pragma once
// The process-wide level progression: the catalogue, the current level and sub-level, and the
// events of each load, unload and completion. Steps after an event re-read the indices, since
// subscribers may load or complete levels from inside it.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "framework/gameloop/LevelDataBaseSO.h"

namespace Solvane::GameLoop {

class LevelManager {
 public:
  LevelManager() = delete;

  static void Initialize(LevelCatalogSO* levelCatalog, int startingLevelIndex, int startingSubLevelIndex);

  static void LoadLevel();
  static void LoadLevel(int levelIndex, int subLevelIndex);
  static void ReloadLevel();
  static void LoadSubLevel();
  static void UnloadCurrentLevel();
  static void UnloadCurrentSubLevel();
  static void CompleteLevel();
  static void CompleteSubLevel();
  static void AutoLoad();
  static void AutoComplete();

  static int LevelCount();
  static int LoopCount();
  static int VisualToIndex(int level);
  static int SubLevelCount();
  static bool HasNextSubLevel();
  static void ResetSubLevelIndex();
  static void SetLoadSubLevel(bool load);

  // The catalogue entry that `levelIndex` plays (modulo the entry count); null without one.
  static engine::Ref<LevelDataBaseSO> LevelDataAt(int levelIndex);
  static int LevelIndex() { return _currentIndex; }
  // The 1-based numbers shown and reported; wider than the index so the last index has one.
  static std::int64_t LevelVisual() { return std::int64_t{_currentIndex} + 1; }
  static int SubLevelIndex() { return _currentSubIndex; }
  static std::int64_t SubLevelVisual() { return std::int64_t{_currentSubIndex} + 1; }
  static const engine::Ref<LevelDataBaseSO>& CurrentLevelData() { return _currentLevelData; }
  static const engine::Ref<LevelDataBaseSO>& CurrentSubLevelData() { return _currentSubLevelData; }

  static inline engine::Event<> OnInitialize;
  static inline engine::Event<> OnLevelLoaded;
  static inline engine::Event<> OnLevelUnloaded;
  static inline engine::Event<> OnLevelCompleted;
  static inline engine::Event<> OnSubLevelLoaded;
  static inline engine::Event<> OnSubLevelUnloaded;
  static inline engine::Event<> OnSubLevelCompleted;

  // Back to the state of a fresh process, subscribers included.
  static void ResetForTests();

 private:
  static void LoadSubLevel(int subLevelIndex);

  static inline engine::Ref<LevelCatalogSO> _levelCatalog;
  static inline engine::Ref<LevelDataBaseSO> _currentLevelData;
  static inline engine::Ref<LevelDataBaseSO> _currentSubLevelData;
  static inline int _currentIndex = 0;
  static inline int _currentSubIndex = 0;
  static inline bool _loadSubLevel = false;
};

}  // namespace Solvane::GameLoop
