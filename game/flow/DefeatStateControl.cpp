/*
 * Reacts to the Defeat state by opening the revive popup or losing the level at once. The popup
 * answers through static events: declining loses the level, while accepting marks a revive and
 * returns the game to Playing.
 */
#include "game/flow/DefeatStateControl.h"

#include "engine/data/Registration.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameSession.h"
#include "game/ui/UIManager.h"

using Solvane::Analytics::Analytics;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::LevelManager;
using Solvane::HapticsCore::HapticPresetType;
using Solvane::HapticsCore::Haptics;
using Solvane::Sounds::Sound;

void DefeatStateControl::OnEnable() {
  UIRevive::OnDeclined.Add(this, &DefeatStateControl::ReviveDeclined);
  UIRevive::OnRequested.Add(this, &DefeatStateControl::ReviveRequested);
  UIRevive::OnTick.Add(this, &DefeatStateControl::ReviveTick);
}

// The popup's events are static and outlast this component, so each subscription made in OnEnable
// has to be undone here.
void DefeatStateControl::OnDisable() {
  UIRevive::OnDeclined.Remove(this, &DefeatStateControl::ReviveDeclined);
  UIRevive::OnRequested.Remove(this, &DefeatStateControl::ReviveRequested);
  UIRevive::OnTick.Remove(this, &DefeatStateControl::ReviveTick);
}

void DefeatStateControl::OnEnterState(GameState newState) {
  if (newState != GameState::Defeat) return;
  // The flag is only read here: showing the popup does not spend the revive.
  if (GameSession::ReviveUsedThisRun() || uIRevive == nullptr)
    LoseGame();
  else
    ShowRevive();
}

void DefeatStateControl::ShowRevive() {
  Analytics::LevelStepSoftFail();
  uIRevive->Open();
  Sound::SoftFocusMusic(0.0f, 0.5f);
  Sound::PlaySFX("sfx_defeat_soft");
  Haptics::Play(HapticPresetType::RigidImpact);
}

void DefeatStateControl::LoseGame() {
  // GameSession survives scene reloads, so both flags are cleared here. Otherwise a pending revive
  // or a spent one would carry over into the next attempt.
  GameSession::SetRevive(false);
  GameSession::Reset();
  // In memory only: the next load replays the whole level, the stored progress stays.
  LevelManager::ResetSubLevelIndex();
  Analytics::LevelFailed("standard");
  Sound::SoftFocusMusic(0.0f, 0.5f);
  Sound::PlaySFX("sfx_defeat");
  Haptics::Play(HapticPresetType::Failure);
  UIManager::Instance()->ShowLoseScreen();
}

void DefeatStateControl::ReviveDeclined() {
  LoseGame();
  uIRevive->Close();
  UIManager::Instance()->ShowLoseScreen();
}

void DefeatStateControl::ReviveRequested() {
  // Set before the change to Playing, so whatever reacts to that state can already read
  // IsRevive().
  GameSession::SetRevive(true);
  uIRevive->Close();
  Analytics::LevelStepReviveUsed();
  GameManager::ChangeState(GameState::Playing);
}

// The tick number is ignored; every tick gives the same sound and vibration.
void DefeatStateControl::ReviveTick(int) {
  Sound::PlaySFX("sfx_revive_tick");
  Haptics::Play(HapticPresetType::LightImpact);
}

ENGINE_REGISTER_TYPE(DefeatStateControl, engine::Behaviour, IMPLEMENTS(Solvane::GameLoop::IGameStateBehaviour),
                     FIELD(uIRevive))
