/*
 * Turns the win, lose and revive screens on and off, with every switch passing through SetScreen.
 * The screens are independent: showing one does not hide another, so a caller moving between them
 * must hide the earlier one itself. No state is kept here beyond the three references.
 */
#include "game/ui/UIManager.h"

#include "engine/data/Registration.h"

void UIManager::ShowWinScreen() { SetScreen(_winScreen, true); }
void UIManager::HideWinScreen() { SetScreen(_winScreen, false); }
void UIManager::ShowLoseScreen() { SetScreen(_loseScreen, true); }
void UIManager::HideLoseScreen() { SetScreen(_loseScreen, false); }
void UIManager::ShowReviveScreen() { SetScreen(_reviveScreen, true); }
void UIManager::HideReviveScreen() { SetScreen(_reviveScreen, false); }

void UIManager::HideScreens() {
  HideLoseScreen();
  HideWinScreen();
}

// An unset screen fails through the handle with the engine's missing-reference error.
void UIManager::SetScreen(const engine::Ref<engine::GameObject>& screen, bool active) { screen->SetActive(active); }

ENGINE_REGISTER_TYPE(UIManager, engine::Behaviour, PRIVATE_FIELD(_loseScreen), PRIVATE_FIELD(_winScreen),
                     PRIVATE_FIELD(_reviveScreen), METHOD(ShowWinScreen), METHOD(HideWinScreen), METHOD(ShowLoseScreen),
                     METHOD(HideLoseScreen), METHOD(ShowReviveScreen), METHOD(HideReviveScreen), METHOD(HideScreens))
