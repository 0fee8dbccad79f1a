#pragma once
// The hint booster of one board: the price, the purchase by coins or by a rewarded video, and
// the reveal, once per board (each board lives in a fresh scene).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/RVEvent.h"
#include "game/ui/UIHintPopup.h"

class HintManager : public engine::Behaviour {
 public:
  static constexpr const char* HintBoosterId = "hint_booster";
  static constexpr const char* RevealSound = "sfx_hint_reveal";

  // Invoked by every reveal; callers add and remove their handlers themselves.
  static inline engine::Event<> OnRevealed;

  // Bound to the hint button's click, with the button's own rect transform.
  void OnHintButtonPressed(const engine::Ref<engine::RectTransform>& buttonTransform);
  void TryUseCoins();
  void TryWatchAd();
  // `system` reveals are the tutorial's: free and not reported.
  void RevealHint(bool system);

  bool HintRevealed() const { return _hintRevealed; }
  int CoinCost() const { return _coinCost; }

 private:
  ENGINE_DATA_FRIEND(HintManager)
  void ShowPopup();

  engine::Ref<UIHintPopup> _popup;
  engine::Ref<RVEvent> _rvEvent;
  int _coinCost = 50;
  bool _hintRevealed = false;
};
