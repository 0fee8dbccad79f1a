#pragma once
// The UI's pointer: once a frame, before updates, a press goes to the topmost raycast target
// under the pointer (or the nearest ancestor with a handler), the release to whatever took the
// press, and a click when the release is over the same object. A held pointer that moves
// kDragThreshold pixels or more from its press becomes a drag instead of a click. The raw
// pointer stays untouched, so world input (dragging pieces) works under and around the UI.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;

  // Every raycast target under the point, topmost first.
  static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
  // Any raycast target under the current pointer position.
  static bool IsPointerOverUI();

  // Reads this frame's pointer and sends the events. The frame loop calls it.
  static void Process();
  // Off: no events are sent (raycasts still answer).
  static bool enabled();
  static void SetEnabled(bool value);
  // The object that took the current press, if the pointer is down.
  static GameObject* pressedObject();

  // Adds the frame hook; once per run.
  static void EnsureInstalled();
  static void Reset();

 private:
  static void Press(const Vector2& position);
  static void Drag(const Vector2& position);
  static void Release(const Vector2& position);
};

}  // namespace engine
