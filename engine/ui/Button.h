#pragma once
// A clickable control: a click (press and release over it) calls its click list, the
// designer-bound entries first, then listeners added from code. A button that is not
// interactable, or not enabled, swallows the pointer and calls nothing. Press feedback
// (scales, colours) belongs to whoever listens.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/CallbackList.h"
#include "engine/data/DataFriend.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Button : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  CallbackList& onClick() { return onClick_; }
  const CallbackList& onClick() const { return onClick_; }
  // Raised on pointer down and up over an interactable button, for press feedback.
  Event<bool>& pressedChanged() { return pressedChanged_; }
  bool IsPressed() const { return pressed_; }

  // What a click does, also for code that clicks on the player's behalf.
  void Press();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  ENGINE_DATA_FRIEND(Button)
  void SetPressed(bool pressed);

  bool interactable_ = true;
  CallbackList onClick_;
  Event<bool> pressedChanged_;
  bool pressed_ = false;
};

}  // namespace engine
