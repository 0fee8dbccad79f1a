/*
 * Checks that loading scenes keeps the manager's list of state behaviours in step with the live
 * scene, and that several initializers can exist side by side. Registered callbacks build the
 * scenes from labelled recorders, and the tests then read either the registered labels or the
 * shared journal. The persistent initializer has to exist before the load, because it reacts to
 * the scene notifications. Loading alone only lists behaviours; the state phases first run in the
 * engine step that follows.
 */
#include "framework/gameloop/GameManagerInitializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameLoopTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace gamelooptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameManagerInitializer;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::GameStateConfigSO;

class PlainBehaviour : public engine::Behaviour {};

// Does not register the recorder with GameManager, so a label found by Registered() got there
// through the initializer.
StateRecorder* Add(engine::GameObject* go, const std::string& label, bool enabled = true) {
  auto* r = go->AddComponent<StateRecorder>();
  r->label = label;
  r->setEnabled(enabled);
  return r;
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  return go;
}

// Board(X, plain) / Hud(Y disabled); Hidden inactive (Z) / Pair(W1, W2)
void BuildPlay(engine::Scene) {
  auto* board = engine::GameObject::Create("Board");
  Add(board, "X");
  board->AddComponent<PlainBehaviour>();
  Add(Child(board, "Hud"), "Y", false);
  auto* hidden = engine::GameObject::Create("Hidden");
  // Switching the root off covers inactive objects: Z, W1 and W2 must still be listed.
  hidden->SetActive(false);
  Add(hidden, "Z");
  auto* pair = Child(hidden, "Pair");
  Add(pair, "W1");
  Add(pair, "W2");
}

std::vector<std::string> Registered() {
  std::vector<std::string> labels;
  // The cast result is used unchecked, so every registered behaviour has to be a StateRecorder;
  // another kind would give a null pointer here.
  for (auto* b : GameManager::Behaviours()) labels.push_back(dynamic_cast<StateRecorder*>(b)->label);
  return labels;
}

class GameManagerInitializerTest : public GameLoopTest {
 protected:
  // The persistent object of a real start, with its own state behaviour that no scene lists.
  GameManagerInitializer* MakeSystems(GameStateConfigSO* config) {
    // The batch stays open until the return, so the component wakes with its configuration already
    // assigned.
    engine::WakeBatch batch;
    auto* go = engine::GameObject::Create("Systems");
    auto* initializer = go->AddComponent<GameManagerInitializer>();
    initializer->_config = config;
    Add(go, "P");
    engine::DontDestroyOnLoad(go);
    return initializer;
  }

  std::shared_ptr<GameStateConfigSO> config_ = engine::MakeObject<GameStateConfigSO>();
};

TEST_F(GameManagerInitializerTest, SceneLoadListsExactlyThatScenesBehavioursInHierarchyOrder) {
  engine::SceneManager::RegisterScene("Play", BuildPlay);
  engine::SceneManager::RegisterScene("Other", [](engine::Scene) { Add(engine::GameObject::Create("Menu"), "Q"); });
  MakeSystems(config_.get());

  // P is on the persistent object and belongs to no scene, so it must be missing from the result.
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Play"));
  EXPECT_THAT(Registered(), ElementsAre("X", "Y", "Z", "W1", "W2"));

  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Other"));
  EXPECT_THAT(Registered(), ElementsAre("Q"));
  // A second visit rebuilds the scene; entries left over from the first would show up as extra
  // labels.
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Play"));
  EXPECT_THAT(Registered(), ElementsAre("X", "Y", "Z", "W1", "W2"));
}

TEST_F(GameManagerInitializerTest, OnlyTheFirstStartInitializesAndReloadedCopiesUnhookWhenDestroyed) {
  config_->InitialState = GameState::Menu;
  auto sceneConfig = engine::MakeObject<GameStateConfigSO>();
  sceneConfig->InitialState = GameState::Playing;
  // The gameplay scene carries its own initializer too, rebuilt with every reload.
  engine::SceneManager::RegisterScene("Play", [&](engine::Scene) {
    engine::WakeBatch batch;
    auto* go = engine::GameObject::Create("Flow");
    go->AddComponent<GameManagerInitializer>()->_config = sceneConfig.get();
    Add(go, "S");
  });
  MakeSystems(config_.get());
  engine::SceneManager::LoadSceneImmediate("Play");
  EXPECT_THAT(Journal(), IsEmpty());

  engine::Engine::Step();
  // Menu comes from the persistent initializer's configuration; had the scene's copy won, the
  // state would be Playing.
  EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
  EXPECT_THAT(Journal(), ElementsAre("S.Awake(Menu)", "S.Enter(Menu)", "S.Late(Menu)"));

  Journal().clear();
  // The reload destroys the first Flow object and builds another, whose start finds the manager
  // initialized and must not run the phases again.
  engine::SceneManager::LoadSceneImmediate("Play");
  engine::Engine::Step();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Menu);
  EXPECT_THAT(Journal(), IsEmpty());
  // The persistent initializer and the live scene copy; the destroyed copy removed its hooks.
  EXPECT_EQ(engine::SceneManager::sceneLoaded().Count(), 2u);
  EXPECT_EQ(engine::SceneManager::sceneUnloaded().Count(), 2u);
}

TEST_F(GameManagerInitializerTest, WakingTwiceKeepsOneSubscriptionPerNotification) {
  // The derived type makes Awake callable from the test; AddComponent has already woken the
  // component once, so this is the second time.
  struct Rewakeable : GameManagerInitializer {
    void WakeAgain() { Awake(); }
  };
  auto* initializer = engine::GameObject::Create("Systems")->AddComponent<Rewakeable>();
  initializer->WakeAgain();
  EXPECT_EQ(engine::SceneManager::sceneLoaded().Count(), 1u);
  EXPECT_EQ(engine::SceneManager::sceneUnloaded().Count(), 1u);
}

}  // namespace
}  // namespace gamelooptest
