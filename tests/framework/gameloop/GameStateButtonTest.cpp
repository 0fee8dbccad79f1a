/*
 * Checks that a button's change request, invoked by method name as a data binding would do it,
 * takes the state machine to the button's target. The manager starts in Playing with an empty
 * transition table, so no rule can refuse the pause.
 */
#include "framework/gameloop/GameStateButton.h"

#include <gtest/gtest.h>

#include "GameLoopTest.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataLayer.h"
#include "engine/data/TypeRegistry.h"

namespace gamelooptest {
namespace {

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::GameStateButton;

using GameStateButtonTest = GameLoopTest;

// Designers bind the button by method name, so the call goes through the registry.
TEST_F(GameStateButtonTest, BoundChangeStateRequestsItsTargetState) {
  engine::DataLayer::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  auto config = engine::MakeObject<Solvane::GameLoop::GameStateConfigSO>();
  config->InitialState = GameState::Playing;
  GameManager::Initialize(config.get());
  auto* button = engine::GameObject::Create("Pause")->AddComponent<GameStateButton>();
  button->_targetState = GameState::Paused;

  const engine::MethodInfo* method = engine::TypeRegistry::Find<GameStateButton>()->FindMethod("ChangeState");
  ASSERT_NE(method, nullptr);
  // The argument list is empty because the target state comes from the button's own field, not
  // from the call.
  method->invoke(*button, {});

  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  EXPECT_EQ(GameManager::PreviousState(), GameState::Playing);
}

}  // namespace
}  // namespace gamelooptest
