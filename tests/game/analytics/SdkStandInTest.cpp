#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace analyticstest {
namespace {

using engine::Json;
using Sdk::EventLog;
using Sdk::PublisherAdsSdk;
using Sdk::RewardedVideoOutcome;

class SdkStandInTest : public AnalyticsTest {
 protected:
  // Reads the file afresh on each call, and parsing throws on a line that is not complete JSON.
  // Tests use it while the log is still open, so a line must have reached the file by the time its
  // SDK call returns.
  std::vector<Json> Lines() const {
    std::vector<Json> lines;
    std::ifstream in(LogFile());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  std::filesystem::path LogFile() const { return Dir() / "logs" / "sdk_events.jsonl"; }
};

TEST_F(SdkStandInTest, NothingIsWrittenUntilTheLogIsOpened) {
  Sdk::GeneralAnalyticsSdk::CustomEvent("level_started", {{"level_id", "1"}});
  EXPECT_FALSE(EventLog::IsOpen());
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  // The closed log does not stop the call from being kept in memory.
  EXPECT_EQ(Sdk::GeneralAnalyticsSdk::Events().size(), 1u);
}

// A long session: the file keeps every call, memory only the recent ones, latest last.
TEST_F(SdkStandInTest, MemoryHoldsOnlyTheRecentCallsWhileTheFileHoldsThemAll) {
  ASSERT_TRUE(EventLog::Open(LogFile()));
  // A refused request leaves no video playing and writes a single line, so 1000 rounds of three
  // calls give exactly 3000 lines.
  PublisherAdsSdk::SetOutcome(RewardedVideoOutcome::Failed);
  constexpr int kCalls = 1000;
  for (int i = 0; i < kCalls; ++i) {
    const std::string n = std::to_string(i);
    Sdk::GeneralAnalyticsSdk::CustomEvent("level_started", {{"level_id", n}});
    Sdk::MissionArgs mission;
    mission.missionName = n;
    Sdk::PublisherAnalyticsSdk::MissionStarted(mission);
    PublisherAdsSdk::ShowRewardedVideo("revive_" + n, nullptr, nullptr);
  }
  const auto& events = Sdk::GeneralAnalyticsSdk::Events();
  const auto& calls = Sdk::PublisherAnalyticsSdk::Calls();
  const auto& requests = PublisherAdsSdk::Requests();
  // At least the last 200 calls must be there; the upper bound of 400 leaves room to drop old ones
  // in batches instead of one at a time.
  for (size_t held : {events.size(), calls.size(), requests.size()}) {
    EXPECT_GE(held, 200u);
    EXPECT_LE(held, 400u);
  }
  EXPECT_EQ(events.back().parameters[0].second, "999");
  // Index size - 200 is the 200th call from the end: 999 - 199 = 800. This shows the kept calls
  // are an unbroken run.
  EXPECT_EQ(events[events.size() - 200].parameters[0].second, "800");
  EXPECT_EQ(calls.back().args["missionName"], "999");
  EXPECT_EQ(requests.back().placement, "revive_999");
  EXPECT_EQ(Lines().size(), 3u * kCalls);
}

TEST_F(SdkStandInTest, EveryCallIsOneJsonLineAppendedToTheFile) {
  ASSERT_TRUE(EventLog::Open(LogFile()));
  Sdk::GeneralAnalyticsSdk::Initialize();
  // The quote and the line break must be escaped in the file. A raw line break would split the
  // record in two, and Lines would fail to parse either half.
  Sdk::GeneralAnalyticsSdk::CustomEvent("level_failed", {{"level_id", "2"}, {"fail_reason", "quote \" and\nline"}});
  Sdk::MissionArgs mission;
  mission.missionType = "main";
  mission.missionName = "main_2";
  mission.missionId = 2;
  Sdk::PublisherAnalyticsSdk::MissionStep(Sdk::MissionStepArgs(mission, std::nullopt, "revive"),
                                          Json{{"additionalData", {{"step_count", 1}}}});
  EventLog::Close();

  // A second run appends to what the first one left.
  ASSERT_TRUE(EventLog::Open(LogFile()));
  Sdk::GeneralAnalyticsSdk::CustomEvent("level_started", {{"level_id", "3"}});

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Json::parse(R"({"sdk": "general", "call": "Initialize"})"));
  EXPECT_EQ(lines[1]["name"], "level_failed");
  EXPECT_EQ(lines[1]["parameters"]["fail_reason"], "quote \" and\nline");
  EXPECT_EQ(lines[2]["call"], "MissionStep");
  EXPECT_EQ(lines[2]["args"]["stepName"], "revive");
  EXPECT_EQ(lines[2]["extraData"]["additionalData"]["step_count"], 1);
  EXPECT_EQ(lines[3]["parameters"]["level_id"], "3");
}

TEST_F(SdkStandInTest, RewardedVideosLeaveTheirRequestAndOutcomeInTheLog) {
  ASSERT_TRUE(EventLog::Open(LogFile()));
  PublisherAdsSdk::ShowRewardedVideo("hint_rv", [] {}, [] {});
  PublisherAdsSdk::FinishPlayingVideos();
  PublisherAdsSdk::SetOutcome(RewardedVideoOutcome::NotReady);
  // The refused request leaves one line with "shown" false, and no closed line, since no video was
  // on screen.
  PublisherAdsSdk::ShowRewardedVideo("revive_rv", nullptr, nullptr);

  std::vector<std::string> calls;
  for (const auto& line : Lines()) calls.push_back(line["call"].get<std::string>() + ":" + line["placement"].get<std::string>());
  EXPECT_THAT(calls, ::testing::ElementsAre("ShowRewardedVideo:hint_rv", "RewardedVideoRewarded:hint_rv",
                                            "RewardedVideoClosed:hint_rv", "ShowRewardedVideo:revive_rv"));
  EXPECT_EQ(Lines()[3]["shown"], false);
}

TEST_F(SdkStandInTest, AFolderThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  engine::LogCapture log;
  // A plain file stands where a folder is needed, so opening a path beneath it fails whatever the
  // user's permissions are.
  std::ofstream(Dir() / "blocker") << "x";
  EXPECT_FALSE(EventLog::Open(Dir() / "blocker" / "sdk_events.jsonl"));
  EXPECT_TRUE(log.ContainsSubstring("SDK event log could not be opened"));
  Sdk::GeneralAnalyticsSdk::CustomEvent("level_started", {});
  EXPECT_FALSE(EventLog::IsOpen());
}

TEST_F(SdkStandInTest, AVideoWhoseCallbackAsksForAnotherOneStartsItCleanly) {
  int rewards = 0;
  // The function captures itself by reference so that it can pass itself on, so it needs a
  // declared type and must outlive the videos that hold it.
  std::function<void()> again = [&] {
    ++rewards;
    if (rewards == 1) PublisherAdsSdk::ShowRewardedVideo("hint_rv", again, nullptr);
  };
  PublisherAdsSdk::ShowRewardedVideo("hint_rv", again, nullptr);
  PublisherAdsSdk::FinishPlayingVideos();
  // The video requested from inside the callback is not finished by the same pass: one reward so
  // far and one video playing. The second pass ends that one, and the count of 2 stops the chain.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(PublisherAdsSdk::PlayingCount(), 1);
  PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_EQ(rewards, 2);
}

// What the game's overlay shows: the first video still on screen and the real time it has left,
// counted even while the game's clock stands still.
TEST_F(SdkStandInTest, TheVideoOnScreenCountsDownInRealTimeUntilItCloses) {
  EXPECT_FALSE(PublisherAdsSdk::CurrentVideo().has_value());
  PublisherAdsSdk::SetPlayDuration(1.0f);
  PublisherAdsSdk::ShowRewardedVideo("revive_rv", nullptr, nullptr);
  // Both videos run side by side, not one after the other: after 70 frames, about 1.17 s, neither
  // is left. The earlier request is the one reported as current.
  PublisherAdsSdk::ShowRewardedVideo("hint_rv", nullptr, nullptr);
  ASSERT_TRUE(PublisherAdsSdk::CurrentVideo().has_value());
  EXPECT_EQ(PublisherAdsSdk::CurrentVideo()->placement, "revive_rv");
  EXPECT_FLOAT_EQ(PublisherAdsSdk::CurrentVideo()->duration, 1.0f);
  EXPECT_NEAR(PublisherAdsSdk::CurrentVideo()->remainingSeconds, 1.0f, 1e-4);

  engine::Time::setTimeScale(0.0f);
  engine::Engine::StepFrames(30, 1.0 / 60.0);
  ASSERT_TRUE(PublisherAdsSdk::CurrentVideo().has_value());
  // 30 frames of 1/60 s have used half of the second, although the time scale is zero.
  EXPECT_NEAR(PublisherAdsSdk::CurrentVideo()->remainingSeconds, 0.5f, 1e-3);

  engine::Engine::StepFrames(40, 1.0 / 60.0);
  EXPECT_FALSE(PublisherAdsSdk::CurrentVideo().has_value());
  // The time scale is global, so it is put back before anything else runs.
  engine::Time::setTimeScale(1.0f);

  // A refused request never shows.
  PublisherAdsSdk::SetOutcome(RewardedVideoOutcome::Failed);
  PublisherAdsSdk::ShowRewardedVideo("hint_rv", nullptr, nullptr);
  EXPECT_FALSE(PublisherAdsSdk::CurrentVideo().has_value());
}

TEST_F(SdkStandInTest, AResetDropsVideosStillPlayingSoTheyNeverCallBack) {
  int calls = 0;
  PublisherAdsSdk::SetPlayDuration(0.1f);
  PublisherAdsSdk::ShowRewardedVideo("hint_rv", [&] { ++calls; }, [&] { ++calls; });
  PublisherAdsSdk::ResetForTests();
  // Enough frames for the short video to have ended, had the reset not dropped it.
  engine::Engine::StepFrames(20);
  EXPECT_EQ(calls, 0);
  // The reset also restores the play duration, so the 0.1 s set above does not carry over.
  EXPECT_EQ(PublisherAdsSdk::PlayDuration(), PublisherAdsSdk::DefaultPlayDuration);
}

}  // namespace
}  // namespace analyticstest
