#include "game/flow/VictoryState.h"

#include "engine/data/Registration.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameFlow.h"
#include "game/flow/GameSession.h"
#include "game/ui/UIManager.h"

using Solvane::Analytics::Analytics;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::LevelManager;
using Solvane::Sounds::Sound;

void VictoryState::OnEnable() {
  LevelManager::OnLevelCompleted.Add(this, &VictoryState::OnLevelCompleted);
  LevelManager::OnSubLevelCompleted.Add(this, &VictoryState::OnSubLevelCompleted);
}

void VictoryState::OnDisable() {
  LevelManager::OnLevelCompleted.Remove(this, &VictoryState::OnLevelCompleted);
  LevelManager::OnSubLevelCompleted.Remove(this, &VictoryState::OnSubLevelCompleted);
}

// The machine's state, not the argument: after a nested change to Loading the rest of the
// Victory enter phase must do nothing.
void VictoryState::OnEnterState(GameState) {
  if (GameManager::CurrentState() != GameState::Victory) return;
  GameSession::SetRevive(false);
  GameSession::Reset();
  LevelManager::AutoComplete();
}

void VictoryState::OnSubLevelCompleted() {
  Analytics::LevelStep();
  if (LevelManager::HasNextSubLevel()) GameFlow::Instance()->LoadLevel();
}

void VictoryState::OnLevelCompleted() {
  Analytics::LevelCompleted();
  Sound::SoftFocusMusic(0.3f, 0.5f);
  Sound::PlaySFX("sfx_clap");
  Sound::PlaySFX("sfx_victory");
  UIManager::Instance()->ShowWinScreen();
}

ENGINE_REGISTER_TYPE(VictoryState, engine::Behaviour, IMPLEMENTS(Solvane::GameLoop::IGameStateBehaviour))
