#include "game/ui/UIHealth.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "game/board/Diagram.h"
#include "engine/tasks/Tasks.h"
#include "game/flow/PlayerHealthSystem.h"

using GameSystems::PlayerHealthSystem;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;

void UIHealth::Awake() { GetAllHearts(); }

void UIHealth::OnEnable() {
  Diagram::OnIncorrect.Add(this, &UIHealth::TakeDamage);
  // The hearts are collected again before the reset draws them.
  LevelManager::OnLevelLoaded.Add(this, &UIHealth::GetAllHearts);
  LevelManager::OnLevelLoaded.Add(this, &UIHealth::ResetHealth);
  PlayerHealthSystem::OnHealthChanged.Add(this, &UIHealth::OnHealthChanged);
  PlayerHealthSystem::OnPlayerDied.Add(this, &UIHealth::OnPlayerDied);
}

void UIHealth::OnDisable() {
  Diagram::OnIncorrect.Remove(this, &UIHealth::TakeDamage);
  LevelManager::OnLevelLoaded.Remove(this, &UIHealth::GetAllHearts);
  LevelManager::OnLevelLoaded.Remove(this, &UIHealth::ResetHealth);
  PlayerHealthSystem::OnHealthChanged.Remove(this, &UIHealth::OnHealthChanged);
  PlayerHealthSystem::OnPlayerDied.Remove(this, &UIHealth::OnPlayerDied);
}

void UIHealth::GetAllHearts() {
  _hearts.clear();
  for (engine::Transform* child : _content->children())
    if (auto* heart = child->gameObject()->GetComponent<UIHeart>()) _hearts.emplace_back(heart);
  Refresh(false);
}

void UIHealth::Refresh(bool playParticle) {
  int current = PlayerHealthSystem::CurrentHealth();
  for (size_t i = 0; i < _hearts.size(); ++i) {
    int index = static_cast<int>(i);
    _hearts[i]->SetState(index < current, playParticle && index == current);
  }
}

void UIHealth::OnHealthChanged(int, int) { Refresh(true); }
void UIHealth::TakeDamage() { PlayerHealthSystem::TakeDamage(1); }
void UIHealth::ResetHealth() { PlayerHealthSystem::Reset(); }
void UIHealth::OnPlayerDied() {
  if (GameManager::CurrentState() == GameState::Paused) {
    DefeatAfterPause().Forget();
    return;
  }
  GameManager::ChangeState(GameState::Defeat);
}

// A judgement behind the settings screen can take the last life; the machine would refuse
// Defeat from the pause and the board would play on without lives. The defeat waits for the
// pause to end; a restart from the settings brings a new display and full lives instead.
engine::Task<> UIHealth::DefeatAfterPause() {
  co_await engine::Tasks::WaitUntil([] { return GameManager::CurrentState() != GameState::Paused; });
  if (IsDestroyed() || !PlayerHealthSystem::IsDead()) co_return;
  GameManager::ChangeState(GameState::Defeat);
}

ENGINE_REGISTER_TYPE(UIHealth, engine::Behaviour, PRIVATE_FIELD(_content))
