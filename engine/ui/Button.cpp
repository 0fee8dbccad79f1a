/*
 * Pointer down and up drive the pressed state, while a click goes through Press(), which checks
 * interactability at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/data/Registration.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

// Has no interactable check, so a button made non-interactable while held still comes up.
void Button::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDisable() { SetPressed(false); }

void Button::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  pressedChanged_.Invoke(pressed);
}

ENGINE_REGISTER_TYPE(Button, Behaviour, PRIVATE_FIELD(interactable_, "interactable"),
                     PRIVATE_FIELD(onClick_, "onClick"), METHOD(setInteractable), METHOD(Press))

}  // namespace engine
