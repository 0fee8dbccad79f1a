/*
 * Describes the game-loop types to the data registry: each type's registered name, its base, and
 * the members that can be reached by string. Register runs the state group and then the level
 * group. Within the level group, a base is registered ahead of the types that name it as theirs.
 */
#include "framework/gameloop/GameLoopTypes.h"

#include "engine/data/TypeBuilder.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/GameManagerInitializer.h"
#include "framework/gameloop/GameStateButton.h"
#include "framework/gameloop/GameStateConfigSO.h"
#include "framework/gameloop/LevelCatalogSO.h"
#include "framework/gameloop/LevelManagerInitializer.h"
#include "framework/gameloop/PrefabLoadStrategySO.h"

namespace Solvane::GameLoop {
namespace {

void RegisterStates() {
  // The names are written out by hand, so a new GameState enumerator needs its own row here to be
  // known by name.
  engine::RegisterEnum<GameState>("GameState")
      .Value("None", GameState::None)
      .Value("Loading", GameState::Loading)
      .Value("Menu", GameState::Menu)
      .Value("Playing", GameState::Playing)
      .Value("Victory", GameState::Victory)
      .Value("Defeat", GameState::Defeat)
      .Value("Paused", GameState::Paused);
  using Transition = GameStateConfigSO::Transition;
  // Comes ahead of the config asset, whose ValidTransitions is a list of these.
  engine::RegisterStruct<Transition>("Transition").Field("From", &Transition::From).Field("To", &Transition::To);
  // The two methods are found by these exact strings, so a lookup by name must use the same
  // spelling.
  engine::Register<GameStateConfigSO, engine::ScriptableObject>("GameStateConfigSO")
      .Field("InitialState", &GameStateConfigSO::InitialState)
      .Field("ValidTransitions", &GameStateConfigSO::ValidTransitions)
      .Method("CurrentState", &GameStateConfigSO::CurrentState)
      .Method("ChanceState", &GameStateConfigSO::ChanceState);
  engine::Register<GameStateButton, engine::Behaviour>("GameStateButton")
      .Field("_targetState", &GameStateButton::_targetState)
      .Method("ChangeState", &GameStateButton::ChangeState);
  engine::Register<GameManagerInitializer, engine::Behaviour>("GameManagerInitializer")
      .Field("_config", &GameManagerInitializer::_config);
}

void RegisterLevels() {
  // The base is marked abstract, which leaves the concrete strategies as the ones to create.
  // PrefabLoadStrategySO registers no fields of its own.
  engine::Register<LevelLoadStrategySO, engine::ScriptableObject>("LevelLoadStrategySO").Abstract();
  engine::Register<PrefabLoadStrategySO, LevelLoadStrategySO>("PrefabLoadStrategySO");
  // These three fields are registered once, on the base; CompositeLevelDataSO adds only subLevels
  // and gets the rest by naming this type as its base.
  engine::Register<LevelDataBaseSO, engine::ScriptableObject>("LevelDataBaseSO")
      .Abstract()
      .Field("levelName", &LevelDataBaseSO::levelName)
      .Field("loadStrategy", &LevelDataBaseSO::loadStrategy)
      .Field("levelPrefab", &LevelDataBaseSO::levelPrefab);
  engine::Register<CompositeLevelDataSO, LevelDataBaseSO>("CompositeLevelDataSO")
      .Field("subLevels", &CompositeLevelDataSO::subLevels);
  engine::Register<LevelCatalogSO, engine::ScriptableObject>("LevelCatalogSO")
      .Field("levels", &LevelCatalogSO::levels);
  engine::Register<LevelManagerInitializer, engine::Behaviour>("LevelManagerInitializer")
      .Field("_levelCatalog", &LevelManagerInitializer::_levelCatalog);
}

}  // namespace

void GameLoopTypes::Register() {
  RegisterStates();
  RegisterLevels();
}

}  // namespace Solvane::GameLoop
