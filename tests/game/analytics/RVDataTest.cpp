/*
 * Checks that RVEvent assets, RVEventListener components and Button callback lists work when they
 * come from JSON files instead of being built in code. The fixture points DataLayer at its own
 * assets folder; a test writes its files there, loads and instantiates the template, then presses
 * or grants and looks at what ran. The asset a test loads by path is the same object the
 * template's components refer to, so events raised on the test's handle reach the listeners.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/analytics/RVEventListener.h"
#include "sdk/ads/PublisherAdsSdk.h"

namespace analyticstest {
namespace {

namespace fs = std::filesystem;

class RVDataTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    root_ = Dir() / "assets";
    fs::create_directories(root_ / "rv");
    engine::DataLayer::Initialize(root_);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line loads it. It creates no folders, which is why SetUp makes rv first.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
  fs::path root_;
};

TEST_F(RVDataTest, APlacementAssetAndAListenerOnItComeFromTheirFiles) {
  Write("rv/HintRV.asset.json", R"({"type": "RVEvent", "fields": {"placement": "hint_booster_rv"}})");
  // Target 2 is the id of the first listener in this same template, so the second listener's list
  // calls the first one's OnWatchSuccess.
  Write("rv/Reward.template.json", R"({"objects": [{"id": 1, "name": "Reward", "components": [
      {"id": 2, "type": "RVEventListener", "fields": {"rvEvent": "rv/HintRV.asset.json", "listenEvenDisabled": true}},
      {"id": 3, "type": "RVEventListener", "fields": {"rvEvent": "rv/HintRV.asset.json",
        "onWatchSuccess": [{"target": 2, "method": "OnWatchSuccess"}]}}]}]})");

  auto asset = engine::Assets::Load<RVEvent>("rv/HintRV.asset.json");
  EXPECT_EQ(asset->placement, "hint_booster_rv");
  auto* reward = engine::Instantiate(engine::Assets::LoadTemplate("rv/Reward.template.json").get());
  auto listeners = reward->GetComponents<RVEventListener>();
  ASSERT_EQ(listeners.size(), 2u);
  EXPECT_TRUE(listeners[0]->IsListening());
  EXPECT_TRUE(listeners[1]->IsListening());

  int firstRuns = 0;
  listeners[0]->onWatchSuccess.AddListener([&] { ++firstRuns; });
  // listenEvenDisabled is set on this listener, so disabling it keeps its own subscription.
  listeners[0]->setEnabled(false);
  asset->GrantReward();
  // Once through its own subscription, once through the second listener's bound entry.
  EXPECT_EQ(firstRuns, 2);
}

// The inspector's request button, bound in a callback list: a request with no reward callback.
TEST_F(RVDataTest, ABoundListRequestsAVideoWithoutARewardCallback) {
  Write("rv/ReviveRV.asset.json", R"({"type": "RVEvent", "fields": {"placement": "revive_rv"}})");
  Write("rv/Watch.template.json", R"({"objects": [{"id": 1, "name": "Watch", "components": [
      {"type": "Button", "fields": {"onClick": [{"target": "rv/ReviveRV.asset.json", "method": "RunRV"}]}}]}]})");
  auto asset = engine::Assets::Load<RVEvent>("rv/ReviveRV.asset.json");
  std::vector<std::string> journal;
  // Close is not noted here, so it is absent from the journal although a finished video raises it
  // too.
  asset->rvStartEvent.Add(engine::EventKey(), [&] { journal.push_back("start"); });
  asset->rvCompleteEvent.Add(engine::EventKey(), [&] { journal.push_back("complete"); });
  asset->rvFailEvent.Add(engine::EventKey(), [&] { journal.push_back("fail"); });
  auto* button = engine::Instantiate(engine::Assets::LoadTemplate("rv/Watch.template.json").get())
                     ->GetComponent<engine::Button>();

  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::Granted);
  button->Press();
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));

  engine::LogCapture log;
  Sdk::PublisherAdsSdk::SetOutcome(Sdk::RewardedVideoOutcome::NotReady);
  button->Press();
  // The journal was not cleared: the second press added just "fail", with no second "start".
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete", "fail"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[RV FAILED] placement: revive_rv"));

  // A list has no way to hand over a reward callback.
  Write("rv/Bad.template.json", R"({"objects": [{"id": 1, "name": "Bad", "components": [{"type": "Button",
      "fields": {"onClick": [{"target": "rv/ReviveRV.asset.json", "method": "RunRV", "argument": "x"}]}}]}]})");
  // The bad binding is refused while the template loads, before anything is instantiated or
  // pressed.
  EXPECT_THROW(engine::Assets::LoadTemplate("rv/Bad.template.json"), engine::DataError);
}

}  // namespace
}  // namespace analyticstest
