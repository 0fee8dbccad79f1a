/*
 * Runs the reset of each class named below, one after another: engine and input, then the
 * framework, the SDK wrappers and the game's own classes. Unlike ResetStatics, which goes through
 * a registry, the list is kept by hand, so static state in a class not named here carries over
 * into the next boot. A program that calls it must link all of them.
 */
#pragma once
// Every static service of the game and its neighbours back to the state of a fresh process, so
// one test executable can boot the shipped game again and again.
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/Particles.h"
#include "framework/core/Wallet.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/board/Diagram.h"
#include "game/board/DiagramSystem.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiFactory.h"
#include "game/flow/GameFlow.h"
#include "game/flow/GameSession.h"
#include "game/flow/PlayerHealthSystem.h"
#include "game/flow/PlayingState.h"
#include "game/ui/UIRevive.h"
#include "sdk/ads/PublisherAdsSdk.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GeneralAnalyticsSdk.h"
#include "sdk/analytics/PublisherAnalyticsSdk.h"

namespace testsupport {

// Call it between boots, not during one: part way through, some classes are reset while others
// still hold the earlier run's state.
inline void ResetGameStatics() {
  engine::Engine::ResetForTests();
  engine::Input::Reset();
  Solvane::GameLoop::GameManager::ResetForTests();
  Solvane::GameLoop::LevelManager::ResetForTests();
  Solvane::Sounds::Sound::ResetForTests();
  Solvane::HapticsCore::Haptics::ResetForTests();
  Solvane::ArtToolkit::Animations::ResetForTests();
  Solvane::ArtToolkit::Particles::ResetForTests();
  Solvane::Wallet::ResetForTests();
  Solvane::Analytics::Analytics::ResetForTests();
  Sdk::PublisherAdsSdk::ResetForTests();
  Sdk::GeneralAnalyticsSdk::ResetForTests();
  Sdk::PublisherAnalyticsSdk::ResetForTests();
  Sdk::EventLog::ResetForTests();
  GameSystems::PlayerHealthSystem::ResetForTests();
  GameSession::ResetForTests();
  GameFlow::ResetForTests();
  PlayingState::ResetForTests();
  UIRevive::ResetForTests();
  Diagram::ResetForTests();
  DiagramSystem::ResetForTests();
  EmojiDragManager::ResetForTests();
  // Storm::CheckAtRest compares the size of this registry with the current board's tray, so pieces
  // left from an earlier boot would count as a mismatch.
  EmojiFactory::ResetForTests();
}

}  // namespace testsupport
