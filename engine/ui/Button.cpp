#include "engine/ui/Button.h"

#include "engine/data/Registration.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDisable() { SetPressed(false); }

void Button::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  pressedChanged_.Invoke(pressed);
}

void EngineRegisterType_Button();
void EngineRegisterType_Button() {
  Register<Button, Behaviour>("Button")
      .Field("interactable", &Button::interactable_)
      .Field("onClick", &Button::onClick_)
      .Method("setInteractable", &Button::setInteractable)
      .Method("Press", &Button::Press);
}
namespace {
[[maybe_unused]] const bool buttonRegistered = (EngineRegisterType_Button(), true);
}

}  // namespace engine
