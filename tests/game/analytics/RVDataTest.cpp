#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnalyticsTest.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "game/analytics/RVEventListener.h"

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
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
  fs::path root_;
};

TEST_F(RVDataTest, APlacementAssetAndAListenerOnItComeFromTheirFiles) {
  Write("rv/HintRV.asset.json", R"({"type": "RVEvent", "fields": {"placement": "hint_booster_rv"}})");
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
  listeners[0]->setEnabled(false);
  asset->GrantReward();
  // Once through its own subscription, once through the second listener's bound entry.
  EXPECT_EQ(firstRuns, 2);
}

}  // namespace
}  // namespace analyticstest
