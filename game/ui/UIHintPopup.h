#pragma once
// The hint purchase popup: pay with coins, watch a video, or close. Dragging stays off while it
// is shown.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class UIHintPopup : public engine::Behaviour {
 public:
  void Show(int cost, std::function<void()> onUseCoins, std::function<void()> onWatchAd);
  void Hide();

 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(UIHintPopup)
  // The button's press animation first, then `action`.
  void Bind(const engine::Ref<engine::Button>& button, void (UIHintPopup::*action)());
  void UseCoins();
  void WatchAd();

  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::Button> _btnUseCoins;
  engine::Ref<engine::Button> _btnWatchAd;
  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::TextLabel> _txtCost;
  std::function<void()> _onUseCoins;
  std::function<void()> _onWatchAd;
};
