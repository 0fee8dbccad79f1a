/*
 * Keeps one pointer state for the whole process, which the Simulate calls write and the queries
 * read. BeginFrame clears the down and up marks but leaves the held button and the position, so it
 * has to run before a frame's events are fed in.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct PointerState {
  bool held = false;
  bool down = false;
  bool up = false;
  float x = 0.0f;  // top-left window pixels
  float y = 0.0f;
  int touches = 0;
  int screenHeight = 0;
};

PointerState& State() {
  static PointerState state;
  return state;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().down; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().up; }

Vector3 Input::MousePosition() {
  const PointerState& s = State();
  // Flips y to count from the bottom: at screen height 600, a pointer 100 below the top reads 500.
  return Vector3(s.x, static_cast<float>(s.screenHeight) - s.y, 0.0f);
}

int Input::TouchCount() { return State().touches; }

void Input::BeginFrame() {
  State().down = false;
  State().up = false;
}

void Input::SetScreenHeight(int pixels) { State().screenHeight = std::max(pixels, 0); }

void Input::SimulatePress(float x, float y) {
  PointerState& s = State();
  s.x = x;
  s.y = y;
  // A press while already held (a lost release) still counts as a fresh press this frame.
  s.down = true;
  s.held = true;
}

void Input::SimulateMove(float x, float y) {
  State().x = x;
  State().y = y;
}

void Input::SimulateRelease(float x, float y) {
  PointerState& s = State();
  s.x = x;
  s.y = y;
  // A release without a press moves the pointer but reports no up.
  if (s.held) {
    s.up = true;
  }
  s.held = false;
}

void Input::SimulateTouchCount(int count) { State().touches = std::max(count, 0); }

void Input::Reset() {
  const int height = State().screenHeight;
  State() = PointerState{};
  State().screenHeight = height;
}

}  // namespace engine
