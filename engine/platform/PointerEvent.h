#pragma once
// One change of the pointer as a platform reports it: mouse and touch alike (the first finger is
// the pointer), and the headless input script too. Input reads nothing else.
namespace engine {

enum class PointerAction {
  Press,    // button 0 or the first finger goes down
  Move,     // the pointer moves, or the number of fingers changes where it is
  Release,  // button 0 or the first finger comes up
};

struct PointerEvent {
  PointerAction action = PointerAction::Move;
  float x = 0.0f;  // top-left window pixels
  float y = 0.0f;
  int touches = 0;  // fingers down after this event; 0 for a mouse
};

}  // namespace engine
