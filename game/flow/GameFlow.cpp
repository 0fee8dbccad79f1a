/*
 * Loads levels by reloading the active scene, placing the level in it and then switching to
 * Playing. The public load calls drop out while _loading is set, and otherwise launch a coroutine
 * that holds the flag through a LoadingScope. The first GameFlow of the process starts a load by
 * itself; the copies that reloads create find the session already initialized and do nothing.
 */
#include "game/flow/GameFlow.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registration.h"
#include "engine/tasks/Tasks.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameSession.h"

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;

namespace {

// Clears the overlap guard however the flow ends, failures included.
struct LoadingScope {
  // Must outlive the coroutine that holds the scope; the flows pass the static _loading.
  bool* flag;
  explicit LoadingScope(bool* f) : flag(f) { *flag = true; }
  ~LoadingScope() { *flag = false; }
  // A copy's destructor would clear the flag while the first scope was still loading.
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

}  // namespace

void GameFlow::Awake() {
  Singleton<GameFlow>::Awake();
  LevelManager::SetLoadSubLevel(false);
}

void GameFlow::Start() { StartAsync().Forget(); }

engine::Task<> GameFlow::StartAsync() {
  co_await engine::Tasks::NextFrame();
  // Only the first copy of the process starts a load; later copies come from that load.
  if (GameSession::GameInitialize()) co_return;
  // Returns at the flow's first wait, so the session is marked before the reloaded scene's
  // GameFlow checks it.
  LoadLevel();
  GameSession::SetGameInitialize();
}

// A second load while one runs would load its level into the same scene twice; it is dropped.
void GameFlow::LoadLevel() {
  if (_loading) return;
  LoadLevelFlow().Forget();
}

void GameFlow::LoadLevel(int levelIndex) {
  if (!engine::Application::isPlaying() || _loading) return;
  LoadLevelNumberFlow(levelIndex).Forget();
}

void GameFlow::RestartLevel() {
  if (_loading) return;
  RestartFlow().Forget();
}

void GameFlow::PauseGame() { GameManager::ChangeState(GameState::Paused); }
void GameFlow::ResumeGame() { GameManager::ChangeState(GameState::Playing); }
void GameFlow::ChanceState(GameState state) { GameManager::ChangeState(state); }

engine::Task<> GameFlow::LoadSceneAsync() {
  // Reloading the active scene by its own index discards the old board.
  int buildIndex = engine::SceneManager::GetActiveScene().buildIndex();
  co_await engine::SceneManager::LoadSceneAsync(buildIndex);
}

engine::Task<> GameFlow::LoadLevelFlow() {
  {
    LoadingScope scope(&_loading);
    GameManager::ChangeState(GameState::Loading);
    co_await LoadSceneAsync();
    LevelManager::AutoLoad();
  }
  // The inner block has already ended, so listeners to Playing see IsLoading() as false and can
  // start another load.
  GameManager::ChangeState(GameState::Playing);
}

engine::Task<> GameFlow::LoadLevelNumberFlow(int levelIndex) {
  {
    LoadingScope scope(&_loading);
    GameManager::ChangeState(GameState::Loading);
    co_await LoadSceneAsync();
    LevelManager::LoadLevel(LevelManager::VisualToIndex(levelIndex), 0);
  }
  GameManager::ChangeState(GameState::Playing);
}

engine::Task<> GameFlow::RestartFlow() {
  {
    LoadingScope scope(&_loading);
    co_await LoadSceneAsync();
    // Reported before the sub-level is reset, so the step number analytics can look up still
    // belongs to the abandoned attempt.
    Solvane::Analytics::Analytics::LevelAbandoned();
    LevelManager::ResetSubLevelIndex();
  }
  // Calls the static flow directly, since the GameFlow that started the restart is gone after the
  // reload. It sets the flag again and reloads the scene a second time, now from the reset
  // sub-level.
  co_await LoadLevelFlow();
}

ENGINE_REGISTER_TYPE(GameFlow, engine::Behaviour, PRIVATE_FIELD(_gameConfig), OVERLOAD(LoadLevel, "LoadLevel", void()),
                     OVERLOAD(LoadLevel, "LoadLevelNumber", void(int)), METHOD(RestartLevel), METHOD(PauseGame),
                     METHOD(ResumeGame), METHOD(ChanceState))

ENGINE_STATIC_RESET(GameFlow, &GameFlow::ResetForTests)
