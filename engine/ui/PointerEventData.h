#pragma once
// One pointer's state as the UI event system hands it to handlers. Positions are bottom-up
// screen pixels, like Input::MousePosition.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct PointerEventData {
  Vector2 position;
  Vector2 delta;  // since the last frame
  Vector2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object that took the press (its down or click handler), and the one that is clicked.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerClick;
  // The object that takes the drag of this press, and whether the drag has begun.
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  int clickCount = 0;
  // Set by a handler to stop the event from reaching parents' handlers.
  bool used = false;
};

}  // namespace engine
