#pragma once
// The pointer as the game reads it: button 0 down/held/up this frame, position and touch count.
// The engine's input phase feeds it the platform's pointer events; tests feed it the same events.
// Header-only, like the rest of the platform contract, so the engine's core needs no back end.
#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/platform/PointerEvent.h"

namespace engine {

namespace detail {
struct PointerState {
  bool held = false;
  bool down = false;
  bool up = false;
  float x = 0.0f;  // top-left window pixels
  float y = 0.0f;
  int touches = 0;
  int screenHeight = 0;
};
}  // namespace detail

class Input {
 public:
  // Only button 0 (the primary mouse button or the first finger) is tracked; other buttons read false.
  static bool GetMouseButtonDown(int button) { return button == 0 && state_.down; }
  static bool GetMouseButton(int button) { return button == 0 && state_.held; }
  static bool GetMouseButtonUp(int button) { return button == 0 && state_.up; }

  // Pixels with the origin at the BOTTOM-left of the screen (x right, y up), z always 0, so it can
  // go straight into a camera's screen-to-world conversion. Events use top-left window pixels.
  static Vector3 MousePosition() {
    return Vector3(state_.x, static_cast<float>(state_.screenHeight) - state_.y, 0.0f);
  }
  static int TouchCount() { return state_.touches; }

  // The one way pointer input arrives.
  static void OnPointerEvent(const PointerEvent& event) {
    state_.x = event.x;
    state_.y = event.y;
    state_.touches = std::max(event.touches, 0);
    switch (event.action) {
      case PointerAction::Press:
        // A press while already held (a lost release) still counts as a fresh press this frame.
        state_.down = true;
        state_.held = true;
        break;
      case PointerAction::Release:
        if (state_.held) state_.up = true;
        state_.held = false;
        break;
      case PointerAction::Move: break;
    }
  }

  // The engine's input phase calls it once per frame, before the frame's events.
  static void BeginFrame() {
    state_.down = false;
    state_.up = false;
  }
  // Needed to turn top-left window pixels into bottom-up positions; the input phase keeps it up to date.
  static void SetScreenHeight(int pixels) { state_.screenHeight = std::max(pixels, 0); }

  // No button, position 0,0, no touches; the screen height is kept.
  static void Reset() { state_ = detail::PointerState{.screenHeight = state_.screenHeight}; }

 private:
  static inline detail::PointerState state_;
};

}  // namespace engine
