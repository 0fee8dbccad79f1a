/*
 * Keeps the selection that all pieces consult before starting a drag, so one drag excludes the
 * others. After a reset dragging is off, and stays off until EnableDrag(true) is called.
 */
#include "game/board/EmojiDragManager.h"

#include "engine/core/StaticState.h"
#include "game/board/Emoji.h"

bool EmojiDragManager::HasSelected() { return _emojiSelected != nullptr; }

Emoji* EmojiDragManager::Selected() { return _emojiSelected.get(); }

void EmojiDragManager::Select(Emoji* emoji) { _emojiSelected = emoji; }

void EmojiDragManager::Deselect() { _emojiSelected = nullptr; }

void EmojiDragManager::RaiseDragStarted(Emoji* emoji) { OnDragStarted.Invoke(emoji); }

void EmojiDragManager::ResetForTests() {
  _dragEnabled = false;
  _emojiSelected.reset();
  OnDragStarted.Clear();
}

ENGINE_STATIC_RESET(EmojiDragManager, &EmojiDragManager::ResetForTests)
