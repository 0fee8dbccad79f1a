#include "framework/gameloop/GameManagerInitializer.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/gameloop/GameManager.h"
#include "engine/data/Registration.h"

namespace Solvane::GameLoop {
namespace {

// A cast across to the interface is a slow one, and most components are not state
// behaviours: the answer is kept per dynamic type, and only those that are get cast.
IGameStateBehaviour* AsStateBehaviour(engine::Component* c) {
  static std::unordered_map<const std::type_info*, bool> byType;
  auto [it, added] = byType.try_emplace(&typeid(*c), false);
  if (added) it->second = dynamic_cast<IGameStateBehaviour*>(c) != nullptr;
  return it->second ? dynamic_cast<IGameStateBehaviour*>(c) : nullptr;
}

// Every implementing component under the scene's roots, inactive objects and disabled
// components included, in hierarchy order.
std::vector<IGameStateBehaviour*> SceneBehaviours(engine::Scene scene) {
  std::vector<IGameStateBehaviour*> out;
  for (engine::GameObject* root : scene.GetRootGameObjects())
    root->VisitHierarchy(true, [&out](const engine::GameObject& go) {
      for (auto& c : go.components())
        if (IGameStateBehaviour* b = c->IsDestroyed() ? nullptr : AsStateBehaviour(c.get())) out.push_back(b);
      return true;
    });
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
