#pragma once
// Starts every level and sub-level in a freshly reloaded gameplay scene. The load flows run on
// after the reload has destroyed the GameFlow that started them, so they touch static state only.
#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/tasks/Task.h"
#include "framework/core/Singleton.h"
#include "framework/gameloop/GameState.h"
#include "game/flow/GameConfigSO.h"

class GameFlow : public Solvane::Singleton<GameFlow> {
 public:
  static constexpr const char* GameplayScene = "scn_Gameplay";

  // Each starts its flow and returns at its first wait.
  void LoadLevel();
  // `levelIndex` is a 1-based level number; anything below 1 means the first level.
  void LoadLevel(int levelIndex);
  void RestartLevel();
  void PauseGame();
  void ResumeGame();

  const engine::Ref<GameConfigSO>& GameConfig() const { return _gameConfig; }
  // True from the start of a load flow until its level is in the scene.
  static bool IsLoading() { return _loading; }

  engine::Ref<GameConfigSO> _gameConfig;

  static void ResetForTests() { _loading = false; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  ENGINE_DATA_FRIEND(GameFlow)
  void ChanceState(Solvane::GameLoop::GameState state);
  engine::Task<> StartAsync();

  static engine::Task<> LoadSceneAsync();
  static engine::Task<> LoadLevelFlow();
  static engine::Task<> LoadLevelNumberFlow(int levelIndex);
  static engine::Task<> RestartFlow();

  static inline bool _loading = false;
};
