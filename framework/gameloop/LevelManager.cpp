/*
 * Moves the game through a catalogue of levels, some of them composites that hold sub-levels.
 * Initialize supplies the catalogue and starting indices, a load picks the entry and hands it to
 * that entry's strategy, and a completion only advances the indices, so the next level appears
 * once a load is called. Indices may grow past the catalogue; the lookup wraps them. Events run in
 * the middle of these steps and their subscribers may call back in, so the order of event and
 * index change matters.
 */
#include "framework/gameloop/LevelManager.h"

#include <limits>

#include "engine/core/StaticState.h"
#include "engine/log/Log.h"

namespace Solvane::GameLoop {
namespace {

// The composite test is the plain one (set and of the composite type), destroyed or not.
bool IsComposite(const engine::Ref<LevelDataBaseSO>& level) { return level.Is<CompositeLevelDataSO>(); }

// The composite's memory while it is held; null once freed, which reads as "no sub-levels".
CompositeLevelDataSO* CompositeOf(const engine::Ref<LevelDataBaseSO>& level) {
  return level.As<CompositeLevelDataSO>().Peek();
}

int CountOf(const engine::Ref<LevelDataBaseSO>& level) {
  CompositeLevelDataSO* composite = CompositeOf(level);
  return composite ? static_cast<int>(composite->subLevels.size()) : 0;
}

// The optional strategy call tests the plain reference; a freed strategy cannot be called.
LevelLoadStrategySO* StrategyOf(const engine::Ref<LevelDataBaseSO>& level) {
  LevelDataBaseSO* data = level.Peek();
  return data && data->loadStrategy.IsSet() ? data->loadStrategy.Peek() : nullptr;
}

}  // namespace

// Stores the indices as given and loads nothing; LoadLevel or AutoLoad has to follow.
void LevelManager::Initialize(LevelCatalogSO* levelCatalog, int startingLevelIndex, int startingSubLevelIndex) {
  _levelCatalog = levelCatalog;
  _currentIndex = startingLevelIndex;
  _currentSubIndex = startingSubLevelIndex;
  OnInitialize.Invoke();
}

void LevelManager::LoadLevel() { LoadLevel(_currentIndex, _currentSubIndex); }

void LevelManager::LoadLevel(int levelIndex, int subLevelIndex) {
  // An empty catalogue is refused here too: the modulo below would divide by zero.
  if (_levelCatalog == nullptr || levelIndex < 0 || _levelCatalog->levels.empty()) {
    engine::Log::Error("Invalid level index");
    return;
  }
  // Both unloads read the current references, so they must run before the new entry is stored
  // below.
  UnloadCurrentLevel();
  UnloadCurrentSubLevel();
  _currentIndex = levelIndex;
  const auto& levels = _levelCatalog->levels;
  // The index keeps counting while the entry wraps: with 5 entries, index 7 plays entry 2.
  _currentLevelData = levels[static_cast<size_t>(levelIndex) % levels.size()];
  // The old level is already unloaded and the index already moved, so a null entry ends here
  // without a loaded event.
  if (_currentLevelData == nullptr) {
    engine::Log::Error("Invalid level data");
    return;
  }
  if (IsComposite(_currentLevelData)) {
    // The requested sub-level counts only while the flag is set; otherwise a composite starts at
    // its first one.
    _currentSubIndex = _loadSubLevel ? subLevelIndex : 0;
    // For a composite, OnSubLevelLoaded is raised in here, ahead of OnLevelLoaded.
    LoadSubLevel(_currentSubIndex);
  } else if (LevelLoadStrategySO* strategy = StrategyOf(_currentLevelData)) {
    strategy->Load(_currentLevelData);
  }
  OnLevelLoaded.Invoke();
}

// Passing 0 restarts a composite from its first sub-level, whatever the flag says.
void LevelManager::ReloadLevel() { LoadLevel(_currentIndex, 0); }

void LevelManager::LoadSubLevel() { LoadSubLevel(_currentSubIndex); }

void LevelManager::LoadSubLevel(int subLevelIndex) {
  if (!IsComposite(_currentLevelData)) {
    engine::Log::Warning("Trying to load a sublevel from a non-composite level.");
    return;
  }
  UnloadCurrentSubLevel();
  CompositeLevelDataSO* composite = CompositeOf(_currentLevelData);
  if (!composite || composite->subLevels.empty()) {
    engine::Log::Error("Composite level '" + (composite ? composite->name() : std::string()) +
                       "' has no sublevels.");
    return;
  }
  // A negative index would select no entry.
  if (subLevelIndex < 0) {
    engine::Log::Error("Invalid sublevel index");
    return;
  }
  // Stored unwrapped, as the level index is; only the lookup below takes the modulo.
  _currentSubIndex = subLevelIndex;
  const auto& subLevels = composite->subLevels;
  engine::Ref<LevelDataBaseSO> entry = subLevels[static_cast<size_t>(subLevelIndex) % subLevels.size()];
  _currentSubLevelData = entry;
  if (LevelLoadStrategySO* strategy = StrategyOf(entry)) strategy->Load(entry);
  OnSubLevelLoaded.Invoke();
}

void LevelManager::UnloadCurrentLevel() {
  // With nothing loaded yet there is no strategy to call, and subscribers hear no unload.
  if (_currentLevelData == nullptr) return;
  if (LevelLoadStrategySO* strategy = StrategyOf(_currentLevelData)) strategy->Unload();
  OnLevelUnloaded.Invoke();
}

void LevelManager::UnloadCurrentSubLevel() {
  if (_currentSubLevelData == nullptr) return;
  if (LevelLoadStrategySO* strategy = StrategyOf(_currentSubLevelData)) strategy->Unload();
  OnSubLevelUnloaded.Invoke();
}

// The last index has no successor: the level there is played again rather than wrapping to
// a negative index that selects no level.
void LevelManager::CompleteLevel() {
  OnLevelCompleted.Invoke();
  if (_currentIndex < std::numeric_limits<int>::max()) _currentIndex = _currentIndex + 1;
}

void LevelManager::CompleteSubLevel() {
  if (!IsComposite(_currentLevelData)) {
    engine::Log::Warning("Trying to complete sublevel on non-composite level.");
    CompleteLevel();
    return;
  }
  // The count comes from this composite even if a subscriber loads another level meanwhile.
  engine::Ref<LevelDataBaseSO> completed = _currentLevelData;
  // Raised before the index moves, so subscribers read the sub-level just finished.
  OnSubLevelCompleted.Invoke();
  _currentSubIndex = _currentSubIndex + 1;
  // With 3 sub-levels, finishing index 0 gives 1 and returns; finishing index 2 gives 3, which
  // resets to 0 and completes the whole level.
  if (_currentSubIndex < CountOf(completed)) return;
  _currentSubIndex = 0;
  CompleteLevel();
}

void LevelManager::AutoLoad() {
  // An index of 1 or more means the composite is partly played, so only its sub-level is swapped.
  // At 0 the level index may have just advanced, which needs a full load.
  if (IsComposite(_currentLevelData) && _currentSubIndex >= 1)
    LoadSubLevel();
  else
    LoadLevel();
}

void LevelManager::AutoComplete() {
  if (IsComposite(_currentLevelData))
    CompleteSubLevel();
  else
    CompleteLevel();
}

int LevelManager::LevelCount() {
  if (_levelCatalog == nullptr) return 0;
  return static_cast<int>(_levelCatalog->levels.size());
}

// Counts full passes through the catalogue: with 5 levels, index 12 gives 2. An empty or absent
// catalogue gives 0 and avoids the division.
int LevelManager::LoopCount() {
  int n = LevelCount();
  return n <= 0 ? 0 : _currentIndex / n;
}

// Uses the same wrap as LoadLevel but changes nothing, so it can look ahead at a coming level.
engine::Ref<LevelDataBaseSO> LevelManager::LevelDataAt(int levelIndex) {
  if (_levelCatalog == nullptr || levelIndex < 0 || _levelCatalog->levels.empty()) return {};
  const auto& levels = _levelCatalog->levels;
  return levels[static_cast<size_t>(levelIndex) % levels.size()];
}

// Turns a 1-based level number into an index: 5 gives 4, while 1, 0 and negative numbers give 0.
int LevelManager::VisualToIndex(int level) { return level < 2 ? 0 : level - 1; }

int LevelManager::SubLevelCount() { return IsComposite(_currentLevelData) ? CountOf(_currentLevelData) : 0; }

bool LevelManager::HasNextSubLevel() {
  if (!IsComposite(_currentLevelData)) return false;
  int count = CountOf(_currentLevelData);
  // With 3 sub-levels, index 1 has a next one and index 2 does not.
  return count > 0 && _currentSubIndex + 1 < count;
}

void LevelManager::ResetSubLevelIndex() { _currentSubIndex = 0; }

// Takes effect at the next LoadLevel of a composite; the sub-level now playing is not touched.
void LevelManager::SetLoadSubLevel(bool load) { _loadSubLevel = load; }

void LevelManager::ResetForTests() {
  _levelCatalog.reset();
  _currentLevelData.reset();
  _currentSubLevelData.reset();
  _currentIndex = 0;
  _currentSubIndex = 0;
  _loadSubLevel = false;
  OnInitialize.Clear();
  OnLevelLoaded.Clear();
  OnLevelUnloaded.Clear();
  OnLevelCompleted.Clear();
  OnSubLevelLoaded.Clear();
  OnSubLevelUnloaded.Clear();
  OnSubLevelCompleted.Clear();
}

ENGINE_STATIC_RESET(LevelManager, &LevelManager::ResetForTests)

}  // namespace Solvane::GameLoop
