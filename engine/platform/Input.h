#pragma once
// The pointer as the game reads it: button 0 down/held/up this frame, position and touch count.
// Mouse, touch and the headless input script all feed it through the same calls.
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  // Only button 0 (the primary mouse button or the first finger) is tracked; other buttons read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);

  // Pixels with the origin at the BOTTOM-left of the screen (x right, y up), z always 0, so it can
  // go straight into a camera's screen-to-world conversion. Feeds use top-left window pixels.
  static Vector3 MousePosition();
  static int TouchCount();

  // Called by the platform once per frame, before feeding the frame's events.
  static void BeginFrame();
  // Needed to turn top-left window pixels into bottom-up positions; kept up to date on resize.
  static void SetScreenHeight(int pixels);

  // Feeds, in top-left window pixels. The platforms use them for real events; tests call them directly.
  static void SimulatePress(float x, float y);
  static void SimulateMove(float x, float y);
  static void SimulateRelease(float x, float y);
  static void SimulateTouchCount(int count);

  // No button, position 0,0, no touches; the screen height is kept. For tests.
  static void Reset();
};

}  // namespace engine
