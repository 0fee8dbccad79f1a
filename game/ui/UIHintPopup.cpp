/*
 * Offers a hint for coins or an ad and holds the caller's two callbacks while it is open. Show
 * stores them, fills in the price and turns board dragging off; Hide turns dragging back on.
 * Presses pass through Bind, which plays the press animation before calling the bound method. The
 * coin and ad buttons only run their callback and do not hide the popup themselves.
 */
#include "game/ui/UIHintPopup.h"

#include <fmt/format.h>

#include "framework/arttoolkit/Animations.h"
#include "game/board/EmojiDragManager.h"

void UIHintPopup::Awake() {
  Hide();
  Bind(_btnUseCoins, &UIHintPopup::UseCoins);
  Bind(_btnWatchAd, &UIHintPopup::WatchAd);
  Bind(_btnClose, &UIHintPopup::Hide);
}

void UIHintPopup::Show(int cost, std::function<void()> onUseCoins, std::function<void()> onWatchAd) {
  _onUseCoins = std::move(onUseCoins);
  _onWatchAd = std::move(onWatchAd);
  _txtCost->setText(fmt::format("{}", cost));
  _root->SetActive(true);
  EmojiDragManager::EnableDrag(false);
}

void UIHintPopup::Hide() {
  _root->SetActive(false);
  EmojiDragManager::EnableDrag(true);
}

void UIHintPopup::Bind(const engine::Ref<engine::Button>& button, void (UIHintPopup::*action)()) {
  engine::Ref<engine::Button> pressed = button;
  engine::Ref<UIHintPopup> self(this);
  pressed->onClick().AddListener([pressed, self, action] {
    if (pressed == nullptr) return;
    Solvane::ArtToolkit::Animations::ButtonClick(pressed->transform(), [self, action] {
      // Tested again here because the popup may have gone while the press animation was playing.
      if (self != nullptr) (self.get()->*action)();
    });
  });
}

void UIHintPopup::UseCoins() {
  // A copy: the action may show the popup again and replace the stored one while it runs.
  if (std::function<void()> action = _onUseCoins) action();
}

void UIHintPopup::WatchAd() {
  if (std::function<void()> action = _onWatchAd) action();
}

ENGINE_REGISTER_TYPE(UIHintPopup, engine::Behaviour, PRIVATE_FIELD(_root), PRIVATE_FIELD(_btnUseCoins),
                     PRIVATE_FIELD(_btnWatchAd), PRIVATE_FIELD(_btnClose), PRIVATE_FIELD(_txtCost), METHOD(Hide))
