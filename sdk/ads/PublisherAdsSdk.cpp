/*
 * Simulates rewarded videos with timers and a shared State instead of a player. ShowRewardedVideo
 * records and logs each request and, if the chosen outcome allows it, adds a PlayingVideo and
 * starts a Play task. That task or FinishPlayingVideos, whichever comes first, ends the video
 * through Finish, which takes it off the list and runs its callbacks.
 */
#include "sdk/ads/PublisherAdsSdk.h"

#include <algorithm>
#include <memory>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Tasks.h"
#include "sdk/RecentRecords.h"
#include "sdk/analytics/EventLog.h"

namespace Sdk {
namespace {

// Owned jointly by the playing list and the waiting Play task, so it stays valid for the task
// after leaving the list. Outcome and duration are copied when the video is shown; later setter
// calls affect only later videos.
struct PlayingVideo {
  std::string placement;
  RewardedVideoOutcome outcome = RewardedVideoOutcome::Granted;
  std::function<void()> onReward;
  std::function<void()> onClose;
  float duration = 0.0f;
  double shownAt = 0.0;  // unscaled time
  bool finished = false;
};

struct State {
  RewardedVideoOutcome outcome = RewardedVideoOutcome::Granted;
  float playDuration = PublisherAdsSdk::DefaultPlayDuration;
  std::vector<std::shared_ptr<PlayingVideo>> playing;
  std::vector<RewardedVideoRequest> requests;
};

State& Current() {
  static State state;
  return state;
}

void Log(const std::string& call, const std::string& placement, engine::Json extra = engine::Json::object()) {
  engine::Json line = {{"sdk", "publisher"}, {"call", call}, {"placement", placement}};
  // A key in `extra` replaces one of the same name above.
  line.update(extra);
  EventLog::Append(line);
}

void Forget(const PlayingVideo& video) {
  auto& playing = Current().playing;
  for (auto it = playing.begin(); it != playing.end(); ++it) {
    // Matched by address, because several playing videos may share a placement.
    if (it->get() == &video) {
      playing.erase(it);
      return;
    }
  }
}

// Callbacks are moved out first, so a callback that asks for another video is safe.
void Finish(const std::shared_ptr<PlayingVideo>& video) {
  // A video ended early still has its Play task waiting; when that wakes, this check stops a
  // second round of callbacks.
  if (video->finished) return;
  video->finished = true;
  // Done before the callbacks, so PlayingCount and CurrentVideo no longer report this video while
  // they run.
  Forget(*video);
  auto onReward = std::move(video->onReward);
  auto onClose = std::move(video->onClose);
  if (video->outcome == RewardedVideoOutcome::Granted) {
    Log("RewardedVideoRewarded", video->placement);
    if (onReward) onReward();
  }
  // Closing is reported for skipped videos too, and for granted ones it follows the reward.
  Log("RewardedVideoClosed", video->placement);
  if (onClose) onClose();
}

engine::Task<void> Play(std::shared_ptr<PlayingVideo> video, float seconds) {
  // Unscaled time lets the video run out even when the game's time scale is zero.
  co_await engine::Tasks::Delay(seconds, engine::TimeMode::Unscaled);
  Finish(video);
}

}  // namespace

bool PublisherAdsSdk::IsRewardedVideoReady() { return Current().outcome != RewardedVideoOutcome::NotReady; }

bool PublisherAdsSdk::ShowRewardedVideo(const std::string& placement, std::function<void()> onReward,
                                        std::function<void()> onClose,
                                        const std::optional<std::string>& rewardDescription,
                                        const ExtraData& extraData) {
  State& state = Current();
  const bool shown = state.outcome == RewardedVideoOutcome::Granted || state.outcome == RewardedVideoOutcome::Skipped;
  // Refused requests are recorded as well. The callbacks are noted only as present or empty, which
  // must happen before they are moved into the video below.
  KeepRecent(state.requests, RewardedVideoRequest{placement, static_cast<bool>(onReward), static_cast<bool>(onClose),
                            rewardDescription.has_value(), !extraData.is_null(), shown});
  Log("ShowRewardedVideo", placement, {{"shown", shown}});
  if (!shown) return false;

  auto video = std::make_shared<PlayingVideo>();
  video->placement = placement;
  video->outcome = state.outcome;
  video->onReward = std::move(onReward);
  video->onClose = std::move(onClose);
  video->duration = state.playDuration;
  video->shownAt = engine::Time::unscaledTimeAsDouble();
  state.playing.push_back(video);
  Play(video, state.playDuration).Forget();
  return true;
}

void PublisherAdsSdk::SetOutcome(RewardedVideoOutcome outcome) { Current().outcome = outcome; }

RewardedVideoOutcome PublisherAdsSdk::Outcome() { return Current().outcome; }

// Zero or a negative length becomes 0.
void PublisherAdsSdk::SetPlayDuration(float seconds) { Current().playDuration = seconds > 0.0f ? seconds : 0.0f; }

float PublisherAdsSdk::PlayDuration() { return Current().playDuration; }

void PublisherAdsSdk::FinishPlayingVideos() {
  // A copy, because Finish erases from the live list. A video that a callback starts meanwhile is
  // not in the copy and keeps playing.
  auto playing = Current().playing;
  for (const auto& video : playing) Finish(video);
}

int PublisherAdsSdk::PlayingCount() { return static_cast<int>(Current().playing.size()); }

std::optional<ShowingVideo> PublisherAdsSdk::CurrentVideo() {
  const auto& playing = Current().playing;
  if (playing.empty()) return std::nullopt;
  const PlayingVideo& video = *playing.front();
  const double elapsed = engine::Time::unscaledTimeAsDouble() - video.shownAt;
  // A 1.5 second video shown at 10.0 has 0.5 left at 11.0. By 12.0 the difference is -0.5, which
  // is clamped to 0.
  const float remaining = std::max(0.0f, video.duration - static_cast<float>(elapsed));
  return ShowingVideo{video.placement, video.duration, remaining};
}

const std::vector<RewardedVideoRequest>& PublisherAdsSdk::Requests() { return Current().requests; }

// A video still waiting in the frame loop must not call back into the next test.
void PublisherAdsSdk::ResetForTests() {
  for (const auto& video : Current().playing) {
    // The flag makes the waiting Play task do nothing when it wakes, and clearing the callbacks
    // releases whatever they captured.
    video->finished = true;
    video->onReward = nullptr;
    video->onClose = nullptr;
  }
  Current() = State();
}

ENGINE_STATIC_RESET(PublisherAdsSdk, &PublisherAdsSdk::ResetForTests)

}  // namespace Sdk
