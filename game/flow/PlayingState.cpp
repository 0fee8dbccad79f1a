/*
 * Starts play on entry to Playing along one of two coroutines, picked by the session's revive
 * flag. Both raise _entranceLevel, enable dragging and yield; afterwards they play a haptic, lower
 * the flag and invoke their own event, so its listeners find the entrance over. The analytics
 * start is separate: it follows LevelManager::OnLevelLoaded while this behaviour is enabled.
 */
#include "game/flow/PlayingState.h"

#include "engine/core/StaticState.h"
#include "engine/data/Registration.h"
#include "engine/tasks/Tasks.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/board/EmojiDragManager.h"
#include "game/flow/GameFlow.h"
#include "game/flow/GameSession.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/ui/UIManager.h"

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::LevelManager;
using Solvane::HapticsCore::HapticPresetType;
using Solvane::HapticsCore::Haptics;
using Solvane::Sounds::Sound;

void PlayingState::OnEnable() { LevelManager::OnLevelLoaded.Add(this, &PlayingState::LogLevelStarted); }
void PlayingState::OnDisable() { LevelManager::OnLevelLoaded.Remove(this, &PlayingState::LogLevelStarted); }

void PlayingState::OnEnterState(GameState newState) {
  // Without the Paused test, each resume would reset the session and run a start flow again.
  if (newState != GameState::Playing || GameManager::PreviousState() == GameState::Paused) return;
  if (GameSession::IsRevive()) {
    // The request is consumed here, so the next entry takes the fresh path unless a revive is set
    // again. The return below keeps the used mark from being followed by Reset.
    GameSession::SetRevive(false);
    GameSession::SetReviveUsed();
    AfterReviveFlow().Forget();
    return;
  }
  // A fresh board may offer its revive again.
  GameSession::Reset();
  LevelStartFlow().Forget();
}

void PlayingState::OnExitState(GameState oldState) {
  // This covers a pause as well; PauseState turns dragging back on when the pause ends, because a
  // resume skips both flows.
  if (oldState == GameState::Playing) EmojiDragManager::EnableDrag(false);
}

// Static: it runs on after a reload has destroyed this scene, and reads only the current UIManager.
engine::Task<> PlayingState::LevelStartFlow() {
  engine::Ref<UIManager> screens = UIManager::Instance();
  screens->HideLoseScreen();
  screens->HideWinScreen();
  _entranceLevel = true;
  Sound::ResumeMusic(0.5f);
  Sound::SoftResumeMusic(0.25f);
  Sound::PlayMusic("music_main", 0.5f);
  EmojiDragManager::EnableDrag(true);
  // EntranceLevel reads true across this yield, from the setup above to the haptic below.
  co_await engine::Tasks::Yield();
  Haptics::Play(HapticPresetType::MediumImpact);
  _entranceLevel = false;
  OnLevelStarted.Invoke();
}

engine::Task<> PlayingState::AfterReviveFlow() {
  _entranceLevel = true;
  _reviving = true;
  Sound::SoftResumeMusic(0.25f);
  // Lives return before dragging does: TakeDamage ignores hits while the dead flag is set, so a
  // mistake made earlier would cost nothing.
  GameSystems::PlayerHealthSystem::Revive(GameFlow::Instance()->GameConfig()->reviveSettings.amountLivesToReceive);
  // A revive brings the hint without a charge, but false still reports it as a used booster. If
  // the hint is already out, the call does nothing.
  _hintManager->RevealHint(false);
  EmojiDragManager::EnableDrag(true);
  co_await engine::Tasks::Yield();
  _reviving = false;
  Haptics::Play(HapticPresetType::MediumImpact);
  _entranceLevel = false;
  OnLevelResumedAfterRevive.Invoke();
}

void PlayingState::LogLevelStarted() { Solvane::Analytics::Analytics::LevelStarted(); }

void PlayingState::ResetForTests() {
  _entranceLevel = false;
  OnLevelStarted.Clear();
  OnLevelResumedAfterRevive.Clear();
}

ENGINE_REGISTER_TYPE(PlayingState, engine::Behaviour, IMPLEMENTS(Solvane::GameLoop::IGameStateBehaviour),
                     PRIVATE_FIELD(_hintManager))

ENGINE_STATIC_RESET(PlayingState, &PlayingState::ResetForTests)
