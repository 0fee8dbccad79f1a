/*
 * Holds an on/off state and shows it through a handle position and a fill amount. SetState jumps
 * to the new look, while Toggle, called by the button on the same object, animates to it.
 * Listeners of OnToggleChanged receive the new state.
 */
#include "game/ui/UIToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"

namespace {

float HandleX(bool on) { return on ? UIToggleButton::HandleOffset : -UIToggleButton::HandleOffset; }

}  // namespace

void UIToggleButton::SetState(bool active, bool invokeEvent) {
  // Marks the state as chosen, so a later Start does not overwrite it with `_startOn`. UISettings
  // relies on this, since it sets its toggles from OnEnable.
  _initialized = true;
  _isOn = active;
  ShowImmediate();
  if (invokeEvent) OnToggleChanged.Invoke(_isOn);
}

void UIToggleButton::Toggle() {
  // The state changes before the animation starts, so IsOn and the listeners already have the new
  // value while the handle is still moving.
  _isOn = !_isOn;
  ShowAnimated();
  OnToggleChanged.Invoke(_isOn);
}

void UIToggleButton::Start() {
  if (!_initialized) {
    _isOn = _startOn;
    ShowImmediate();
  }
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<UIToggleButton> self(this);
    button->onClick().AddListener([self] {
      if (self != nullptr) self->Toggle();
    });
  }
}

void UIToggleButton::ShowImmediate() {
  if (_handle != nullptr) _handle->setAnchoredPosition(engine::Vector2(HandleX(_isOn), 0));
  if (_fillImage != nullptr) _fillImage->setFillAmount(_isOn ? 1.0f : 0.0f);
}

void UIToggleButton::ShowAnimated() {
  // Earlier tweens run on; the latest change ends last and so has the final word.
  const bool eased = _animationEase.length() > 0;
  if (_handle != nullptr) {
    engine::TweenHandle move = engine::Tweens::LocalX(_handle.get(), HandleX(_isOn), _animationDuration);
    if (eased) move.SetEase(_animationEase);
  }
  if (_fillImage != nullptr) {
    engine::TweenHandle fill = engine::UITweens::FillAmount(_fillImage.get(), _isOn ? 1.0f : 0.0f, _animationDuration);
    if (eased) fill.SetEase(_animationEase);
  }
}

ENGINE_REGISTER_TYPE(UIToggleButton, engine::Behaviour, PRIVATE_FIELD(_startOn), PRIVATE_FIELD(_handle),
                     PRIVATE_FIELD(_fillImage), PRIVATE_FIELD(_animationDuration), PRIVATE_FIELD(_animationEase),
                     METHOD(Toggle))
