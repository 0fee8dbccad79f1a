/*
 * Takes a hint from button press to reveal. The press plays the button's click animation, then
 * opens the popup, whose two callbacks lead to payment by coins or by a rewarded video. Both
 * routes end in RevealHint, which can also be called directly, and _hintRevealed lets only the
 * first call through. Callbacks that run later hold an engine::Ref to this object and test it
 * before use.
 */
#include "game/flow/HintManager.h"

#include "engine/core/StaticState.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/core/Wallet.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/board/Diagram.h"
#include "game/board/DiagramSystem.h"

void HintManager::OnHintButtonPressed(const engine::Ref<engine::RectTransform>& buttonTransform) {
  if (_hintRevealed) return;
  engine::Ref<HintManager> self(this);
  Solvane::ArtToolkit::Animations::ButtonClick(&*buttonTransform, [self] {
    if (self != nullptr) self->ShowPopup();
  });
}

void HintManager::ShowPopup() {
  engine::Ref<HintManager> self(this);
  _popup->Show(
      _coinCost,
      [self] {
        if (self != nullptr) self->TryUseCoins();
      },
      [self] {
        if (self != nullptr) self->TryWatchAd();
      });
}

void HintManager::TryUseCoins() {
  // The reveal hangs on Spend returning true; a refused payment changes nothing here, so the popup
  // stays open.
  if (Solvane::Wallet::Spend("coin", _coinCost)) RevealHint(false);
}

void HintManager::TryWatchAd() {
  if (!_rvEvent->IsRvAvailable()) return;
  // Earlier listeners are dropped before the new callback is handed to RunRV.
  _rvEvent->ClearAllListeners();
  // The video pays out frames later, possibly after a reload has destroyed this board's hint.
  engine::Ref<HintManager> self(this);
  _rvEvent->RunRV([self] {
    if (self != nullptr) self->RevealHint(false);
  });
}

void HintManager::RevealHint(bool system) {
  if (_hintRevealed) return;
  _popup->Hide();
  // Used up before the board is looked at, so a reveal without a board still spends the hint.
  _hintRevealed = true;
  // Invoked after the flag is set, so a handler that reads HintRevealed sees true and one that
  // calls RevealHint returns at once.
  OnRevealed.Invoke();
  Diagram* diagram = DiagramSystem::CurrentDiagram();
  if (diagram == nullptr) return;
  diagram->ShowHint();
  Solvane::Sounds::Sound::PlaySFX(RevealSound);
  if (!system) Solvane::Analytics::Analytics::BoosterUsed(HintBoosterId);
}

ENGINE_REGISTER_TYPE(HintManager, engine::Behaviour, PRIVATE_FIELD(_popup), PRIVATE_FIELD(_rvEvent),
                     PRIVATE_FIELD(_coinCost), METHOD(OnHintButtonPressed), METHOD(TryUseCoins), METHOD(TryWatchAd),
                     METHOD(RevealHint))

ENGINE_STATIC_RESET(HintManagerRevealed, [] { HintManager::OnRevealed.Clear(); })
