#pragma once
// Stand-in for the rewarded-video part of the publisher's SDK. A shown video "plays" for a
// while in real (unscaled) frame time, then calls back on the main thread, as the real one must.
// Tests pick the outcome and may finish the playing videos at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/RewardedVideoOutcome.h"
#include "sdk/ads/RewardedVideoRequest.h"
#include "sdk/analytics/ExtraData.h"

namespace Sdk {

// The video on screen, as a real SDK's full-screen player would show it.
struct ShowingVideo {
  std::string placement;
  float duration = 0.0f;          // unscaled seconds
  float remainingSeconds = 0.0f;  // never below 0
};

class PublisherAdsSdk {
 public:
  PublisherAdsSdk() = delete;

  static bool IsRewardedVideoReady();
  // True when the video will be shown; then, once it has played, `onReward` (only when
  // earned) and `onClose` are called. Either callback may be empty.
  static bool ShowRewardedVideo(const std::string& placement, std::function<void()> onReward,
                                std::function<void()> onClose,
                                const std::optional<std::string>& rewardDescription = std::nullopt,
                                const ExtraData& extraData = nullptr);

  static void SetOutcome(RewardedVideoOutcome outcome);
  static RewardedVideoOutcome Outcome();
  // How long a shown video plays, in unscaled seconds.
  static void SetPlayDuration(float seconds);
  static float PlayDuration();

  // Ends every video still playing now, in the order they were shown.
  static void FinishPlayingVideos();
  static int PlayingCount();
  // The earliest video still playing, or none. A real SDK covers the game with its own player;
  // the stand-in has no screen, so the game's overlay reads this instead.
  static std::optional<ShowingVideo> CurrentVideo();
  // The recent requests, oldest first (see RecentRecords.h).
  static const std::vector<RewardedVideoRequest>& Requests();
  static void ResetForTests();

  static constexpr float DefaultPlayDuration = 1.5f;
};

}  // namespace Sdk
