/*
 * Links two events while enabled: a sub-level load shows the overlay, and the next drag start
 * hides it, with _isActive carrying the state between them.
 */
#include "game/flow/TutorialManager.h"

#include "framework/gameloop/LevelManager.h"
#include "game/board/EmojiDragManager.h"

using Solvane::GameLoop::LevelManager;

void TutorialManager::OnEnable() {
  LevelManager::OnSubLevelLoaded.Add(this, &TutorialManager::OnSubLevelLoaded);
  EmojiDragManager::OnDragStarted.Add(this, &TutorialManager::OnDragStarted);
}

void TutorialManager::OnDisable() {
  LevelManager::OnSubLevelLoaded.Remove(this, &TutorialManager::OnSubLevelLoaded);
  EmojiDragManager::OnDragStarted.Remove(this, &TutorialManager::OnDragStarted);
}

void TutorialManager::OnSubLevelLoaded() {
  // Without an overlay assigned, the free hint is skipped too.
  if (LevelManager::LevelVisual() != 1 || _tutorial == nullptr) return;
  _tutorial->SetActive(true);
  if (_hintManager != nullptr) _hintManager->RevealHint(true);
  _isActive = true;
}

void TutorialManager::OnDragStarted(Emoji*) {
  // Drags start on every level; the flag limits this handler to an overlay that was shown, so
  // _tutorial was already checked.
  if (!_isActive) return;
  _tutorial->SetActive(false);
  _isActive = false;
}

ENGINE_REGISTER_TYPE(TutorialManager, engine::Behaviour, PRIVATE_FIELD(_hintManager), PRIVATE_FIELD(_tutorial))
