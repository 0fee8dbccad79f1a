#include "framework/gameloop/GameManagerInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/gameloop/GameManager.h"
#include "engine/data/Registration.h"

namespace Solvane::GameLoop {
namespace {

// Every implementing component under the scene's roots, inactive objects and disabled
// components included, in hierarchy order.
std::vector<IGameStateBehaviour*> SceneBehaviours(engine::Scene scene) {
  std::vector<IGameStateBehaviour*> out;
  for (engine::GameObject* root : scene.GetRootGameObjects())
    for (IGameStateBehaviour* b : root->GetComponentsInChildren<IGameStateBehaviour>(true)) out.push_back(b);
  return out;
}

}  // namespace

void GameManagerInitializer::Awake() {
  // Remove first, so a second wake still leaves one subscription each.
  auto& loaded = engine::SceneManager::sceneLoaded();
  loaded.Remove(this, &GameManagerInitializer::OnSceneLoaded);
  loaded.Add(this, &GameManagerInitializer::OnSceneLoaded);
  auto& unloaded = engine::SceneManager::sceneUnloaded();
  unloaded.Remove(this, &GameManagerInitializer::OnSceneUnloaded);
  unloaded.Add(this, &GameManagerInitializer::OnSceneUnloaded);
}

void GameManagerInitializer::Start() { GameManager::Initialize(_config.get()); }

void GameManagerInitializer::OnDestroy() {
  engine::SceneManager::sceneLoaded().Remove(this, &GameManagerInitializer::OnSceneLoaded);
  engine::SceneManager::sceneUnloaded().Remove(this, &GameManagerInitializer::OnSceneUnloaded);
}

void GameManagerInitializer::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  GameManager::ClearAllBehaviours();
  RegisterSceneBehaviours(scene);
}

void GameManagerInitializer::OnSceneUnloaded(engine::Scene scene) { UnregisterSceneBehaviours(scene); }

void GameManagerInitializer::RegisterSceneBehaviours(engine::Scene scene) {
  for (IGameStateBehaviour* b : SceneBehaviours(scene)) GameManager::RegisterBehaviour(b);
}

void GameManagerInitializer::UnregisterSceneBehaviours(engine::Scene scene) {
  for (IGameStateBehaviour* b : SceneBehaviours(scene)) GameManager::UnregisterBehaviour(b);
}

ENGINE_REGISTER_TYPE(GameManagerInitializer, engine::Behaviour, PRIVATE_FIELD(_config))

}  // namespace Solvane::GameLoop
