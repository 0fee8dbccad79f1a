/*
 * Hides the container and blocks the button when a reveal is announced while this is enabled;
 * nothing here turns them back on.
 */
#include "game/ui/UIHintButton.h"

#include "game/flow/HintManager.h"

void UIHintButton::Awake() { _button = GetComponent<engine::Button>(); }

void UIHintButton::OnEnable() { HintManager::OnRevealed.Add(this, &UIHintButton::Disable); }

void UIHintButton::OnDisable() { HintManager::OnRevealed.Remove(this, &UIHintButton::Disable); }

void UIHintButton::Disable() {
  _container->SetActive(false);
  _button->setInteractable(false);
}

ENGINE_REGISTER_TYPE(UIHintButton, engine::Behaviour, PRIVATE_FIELD(_container), METHOD(Disable))
