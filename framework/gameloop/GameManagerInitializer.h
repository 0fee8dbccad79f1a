#pragma once
// Keeps GameManager's behaviour list equal to the state behaviours of the scene loaded last and
// initialises the machine at start. It must outlive the first scene, or its hooks go with it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "framework/gameloop/GameStateConfigSO.h"

namespace Solvane::GameLoop {

class GameManagerInitializer : public engine::Behaviour {
 public:
  engine::Ref<GameStateConfigSO> _config;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void OnSceneUnloaded(engine::Scene scene);
  void RegisterSceneBehaviours(engine::Scene scene);
  void UnregisterSceneBehaviours(engine::Scene scene);
};

}  // namespace Solvane::GameLoop
