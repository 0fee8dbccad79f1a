/*
 * Polls the ads SDK in Awake and in each LateUpdate, and draws the cover, the countdown and the
 * fill from that one reading.
 */
#include "game/ui/UIAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "sdk/ads/PublisherAdsSdk.h"

void UIAdOverlay::Awake() { Refresh(); }

void UIAdOverlay::LateUpdate() { Refresh(); }

void UIAdOverlay::Refresh() {
  const std::optional<Sdk::ShowingVideo> video = Sdk::PublisherAdsSdk::CurrentVideo();
  if (_root != nullptr) _root->SetActive(video.has_value());
  if (!video) return;
  // Never "0" while the cover is still up: the last second reads 1 until the video closes.
  const int seconds = std::max(1, static_cast<int>(std::ceil(video->remainingSeconds)));
  // Seconds are rounded up: 4.2 left shows 5.
  if (_txtRemaining != nullptr) _txtRemaining->setText(fmt::format("{}", seconds));
  // With 6 of 30 seconds left the fill is 0.2; a zero duration gives an empty fill instead of a
  // division by zero.
  if (_imgFill != nullptr)
    _imgFill->setFillAmount(video->duration > 0.0f ? video->remainingSeconds / video->duration : 0.0f);
}

ENGINE_REGISTER_TYPE(UIAdOverlay, engine::Behaviour, PRIVATE_FIELD(_root), PRIVATE_FIELD(_txtRemaining),
                     PRIVATE_FIELD(_imgFill), METHOD(Refresh))
