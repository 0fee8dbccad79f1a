#pragma once
// What all pieces share while dragging: the switch that allows it, the one piece being
// dragged, and the event raised when a drag begins. Lives for the whole process.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Emoji;

class EmojiDragManager {
 public:
  EmojiDragManager() = delete;

  static inline engine::Event<Emoji*> OnDragStarted;

  static bool DragEnabled() { return _dragEnabled; }
  // Neither ends nor cancels a drag in progress: it freezes until dragging is on again.
  static void EnableDrag(bool enable) { _dragEnabled = enable; }

  // A selected piece destroyed by a scene reload counts as none.
  static bool HasSelected();
  static Emoji* Selected();
  static void Select(Emoji* emoji);
  static void Deselect();
  static void RaiseDragStarted(Emoji* emoji);

  static void ResetForTests();

 private:
  static inline bool _dragEnabled = false;
  static inline engine::Ref<Emoji> _emojiSelected;
};
