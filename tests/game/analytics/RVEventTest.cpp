/*
 * Pins down the order of an RVEvent's callbacks around a rewarded video. RunRV asks the ads SDK
 * for the asset's placement and raises start or fail before it returns; the reward callback,
 * complete and close follow when the video ends. The fixture writes the asset's four events and
 * the caller's reward into one journal, so a test can compare the whole sequence. Outcome, play
 * duration and the videos still playing are static state of PublisherAdsSdk, set before the
 * request they should affect.
 */
#include "game/analytics/RVEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

namespace analyticstest {
namespace {

using Sdk::PublisherAdsSdk;
using Sdk::RewardedVideoOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RVEventTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    asset_ = engine::MakeObject<RVEvent>();
    asset_->setName("ReviveRV");
    asset_->placement = "revive_rv";
    Watch(*asset_);
  }

  // Notes every event of the asset in the journal.
  void Watch(RVEvent& asset) {
    // The numbers keep the four keys of this owner apart; the late subscription further down uses
    // 9 for the same reason.
    asset.rvStartEvent.Add(engine::EventKey::Of(this, 1), [this] { journal_.push_back("start"); });
    asset.rvCompleteEvent.Add(engine::EventKey::Of(this, 2), [this] { journal_.push_back("complete"); });
    asset.rvFailEvent.Add(engine::EventKey::Of(this, 3), [this] { journal_.push_back("fail"); });
    asset.rvCloseEvent.Add(engine::EventKey::Of(this, 4), [this] { journal_.push_back("close"); });
  }
  std::function<void()> Reward() {
    // The callback holds the fixture, not the asset, so it can still run once the asset is
    // destroyed.
    return [this] { journal_.push_back("reward"); };
  }

  std::shared_ptr<RVEvent> asset_;
  std::vector<std::string> journal_;
  engine::LogCapture log_;
};

TEST_F(RVEventTest, ARefusedRequestWarnsWithThePlacementAndFailsBeforeItReturns) {
  for (auto outcome : {RewardedVideoOutcome::NotReady, RewardedVideoOutcome::Failed}) {
    journal_.clear();
    log_.Clear();
    PublisherAdsSdk::SetOutcome(outcome);
    asset_->RunRV(Reward());
    EXPECT_THAT(journal_, ElementsAre("fail"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "[RV FAILED] placement: revive_rv"));
    // A refused request leaves no video behind, so finishing adds neither a close nor a second
    // fail.
    PublisherAdsSdk::FinishPlayingVideos();
    EXPECT_THAT(journal_, ElementsAre("fail"));
  }
}

TEST_F(RVEventTest, AWatchedVideoStartsAtOnceThenPaysTheCallerBeforeTheCompleteEvent) {
  asset_->RunRV(Reward());
  EXPECT_THAT(journal_, ElementsAre("start"));
  ASSERT_EQ(PublisherAdsSdk::Requests().size(), 1u);
  EXPECT_EQ(PublisherAdsSdk::Requests()[0].placement, "revive_rv");
  // RunRV hands over the placement without a reward description or extra data.
  EXPECT_FALSE(PublisherAdsSdk::Requests()[0].hasRewardDescription);
  EXPECT_FALSE(PublisherAdsSdk::Requests()[0].hasExtraData);

  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_THAT(journal_, ElementsAre("start", "reward", "complete", "close"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(RVEventTest, TheVideoPlaysInUnscaledFrameTimeAndCallsBackFromTheFrameLoop) {
  PublisherAdsSdk::SetPlayDuration(1.0f);
  asset_->RunRV(Reward());
  // 30 frames of 1/60 s are half of the one second video, so nothing has ended yet. The 40 that
  // follow bring it to 70 frames, about 1.17 s, well past the end and clear of rounding at exactly
  // 60.
  engine::Engine::StepFrames(30, 1.0 / 60.0);
  EXPECT_THAT(journal_, ElementsAre("start"));
  engine::Engine::StepFrames(40, 1.0 / 60.0);
  EXPECT_THAT(journal_, ElementsAre("start", "reward", "complete", "close"));
  EXPECT_EQ(PublisherAdsSdk::PlayingCount(), 0);
}

TEST_F(RVEventTest, ASkippedVideoOnlyCloses) {
  PublisherAdsSdk::SetOutcome(RewardedVideoOutcome::Skipped);
  asset_->RunRV(Reward());
  PublisherAdsSdk::FinishPlayingVideos();
  // Skipping is neither success nor failure: no reward, no complete and no fail.
  EXPECT_THAT(journal_, ElementsAre("start", "close"));
}

TEST_F(RVEventTest, WithoutARewardCallbackAPaidOutVideoOnlyRaisesComplete) {
  asset_->RunRV();
  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_THAT(journal_, ElementsAre("start", "complete", "close"));
}

TEST_F(RVEventTest, GrantRewardRaisesCompleteAloneAndNeverPaysAPendingCaller) {
  asset_->RunRV(Reward());
  journal_.clear();
  // The video from RunRV is still playing here, so its reward callback is pending; granting
  // neither runs it nor closes the video.
  asset_->GrantReward();
  EXPECT_THAT(journal_, ElementsAre("complete"));
}

TEST_F(RVEventTest, ClearingBeforeARequestLeavesOnlyTheRequestsOwnRewardCallback) {
  // This empties the asset's events, while the reward callback travels with the request and is not
  // affected.
  asset_->ClearAllListeners();
  asset_->RunRV(Reward());
  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_THAT(journal_, ElementsAre("reward"));
}

TEST_F(RVEventTest, EventsAreReadWhenRaisedSoLaterSubscriptionsSeeTheCallbacks) {
  asset_->ClearAllListeners();
  asset_->RunRV();
  // Added after the request but before the video ends, and it still runs: the request takes no
  // copy of the subscribers.
  asset_->rvCompleteEvent.Add(engine::EventKey::Of(this, 9), [this] { journal_.push_back("late complete"); });
  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_THAT(journal_, ElementsAre("late complete"));
}

TEST_F(RVEventTest, ANewRequestDoesNotEndAnEarlierOne) {
  std::vector<std::string> paid;
  asset_->ClearAllListeners();
  asset_->RunRV([&] { paid.push_back("first"); });
  asset_->RunRV([&] { paid.push_back("second"); });
  EXPECT_EQ(PublisherAdsSdk::PlayingCount(), 2);
  // Both videos end in this one call, in the order they were requested, and each pays its own
  // caller.
  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_THAT(paid, ElementsAre("first", "second"));
}

TEST_F(RVEventTest, ACallbackAfterTheAssetIsGonePaysTheCallerAndTouchesNothingElse) {
  asset_->RunRV(Reward());
  // The video is still playing when its asset goes. The journal is cleared afterwards to drop
  // "start", so a complete or close raised later would show up beside the reward.
  engine::Object::DestroyImmediate(asset_.get());
  asset_.reset();
  journal_.clear();
  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_THAT(journal_, ElementsAre("reward"));
}

TEST_F(RVEventTest, AvailabilityFollowsTheSdksReadyAnswer) {
  EXPECT_TRUE(asset_->IsRvAvailable());
  // The answer is asked for on each call, so a changed outcome shows at once on the same asset.
  PublisherAdsSdk::SetOutcome(RewardedVideoOutcome::NotReady);
  EXPECT_FALSE(asset_->IsRvAvailable());
}

TEST_F(RVEventTest, TheAssetIsRegisteredWithItsPlacementAndInspectorMethods) {
  const engine::TypeInfo* type = engine::TypeRegistry::Find("RVEvent");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("placement"), nullptr);
  EXPECT_EQ(FieldOf<std::string>(*asset_, "placement"), "revive_rv");
  EXPECT_NE(type->FindMethod("GrantReward"), nullptr);
  EXPECT_NE(type->FindMethod("ClearAllListeners"), nullptr);
}

}  // namespace
}  // namespace analyticstest
