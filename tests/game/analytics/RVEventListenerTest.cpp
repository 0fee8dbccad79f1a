/*
 * Checks how an RVEventListener ties its own onWatchSuccess list to the complete event of a shared
 * RVEvent asset: when it subscribes, when it lets go, and that it does not subscribe twice. Tests
 * make listeners on one asset, raise the event by a finished video or by GrantReward, and count
 * runs in paidOut_. The listener keeps its own record of being subscribed, apart from the asset's
 * list, and several tests depend on that difference.
 */
#include "game/analytics/RVEventListener.h"

#include <gtest/gtest.h>

#include <memory>

#include "AnalyticsTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace analyticstest {
namespace {

class RVEventListenerTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    asset_ = engine::MakeObject<RVEvent>();
    asset_->placement = "hint_rv";
  }

  // A listener on the asset; its object starts inactive so the fields are set before it wakes.
  RVEventListener* MakeListener(bool listenEvenDisabled) {
    auto* object = engine::GameObject::Create("Listener");
    object->SetActive(false);
    auto* listener = object->AddComponent<RVEventListener>();
    FieldOf<engine::Ref<RVEvent>>(*listener, "rvEvent") = engine::Ref<RVEvent>(asset_.get());
    FieldOf<bool>(*listener, "listenEvenDisabled") = listenEvenDisabled;
    // The counter belongs to the fixture, so listeners made in one test add to the same number.
    listener->onWatchSuccess.AddListener([this] { ++paidOut_; });
    object->SetActive(true);
    return listener;
  }

  std::shared_ptr<RVEvent> asset_;
  int paidOut_ = 0;
};

TEST_F(RVEventListenerTest, AnEnabledListenerRunsItsListForEveryPaidOutVideo) {
  RVEventListener* listener = MakeListener(false);
  EXPECT_TRUE(listener->IsListening());
  asset_->RunRV();
  Sdk::PublisherAdsSdk::FinishPlayingVideos();
  asset_->GrantReward();
  EXPECT_EQ(paidOut_, 2);
}

TEST_F(RVEventListenerTest, DisablingDetachesUnlessItListensEvenDisabled) {
  struct Case {
    bool listenEvenDisabled;
    int expected;
  };
  // With false, the disabled listener counts 0 and re-enabling brings it to 1. With true it counts
  // 1, then 2; a second subscription on enabling would make that 3.
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    paidOut_ = 0;
    RVEventListener* listener = MakeListener(c.listenEvenDisabled);
    listener->setEnabled(false);
    EXPECT_EQ(listener->IsListening(), c.listenEvenDisabled);
    asset_->GrantReward();
    EXPECT_EQ(paidOut_, c.expected) << c.listenEvenDisabled;

    listener->setEnabled(true);
    asset_->GrantReward();
    EXPECT_EQ(paidOut_, c.expected + 1) << "no double subscription";
    // The asset outlives the round, so a listener left on it would also count in the next one.
    engine::Object::DestroyImmediate(listener->gameObject());
  }
}

TEST_F(RVEventListenerTest, AClearedAssetStaysSilentUntilTheListenerIsDisabledAndEnabledAgain) {
  RVEventListener* listener = MakeListener(false);
  asset_->ClearAllListeners();
  // The listener is already enabled and still believes it is subscribed, so this adds nothing; the
  // full off and on below is what subscribes it again.
  listener->setEnabled(true);
  asset_->GrantReward();
  EXPECT_EQ(paidOut_, 0);
  EXPECT_TRUE(listener->IsListening());

  listener->setEnabled(false);
  listener->setEnabled(true);
  asset_->GrantReward();
  EXPECT_EQ(paidOut_, 1);
}

TEST_F(RVEventListenerTest, ADestroyedListenerLeavesTheAsset) {
  for (bool listenEvenDisabled : {false, true}) {
    RVEventListener* listener = MakeListener(listenEvenDisabled);
    engine::Object::DestroyImmediate(listener->gameObject());
    EXPECT_FALSE(asset_->rvCompleteEvent.HasSubscribers()) << listenEvenDisabled;
  }
  asset_->GrantReward();
  EXPECT_EQ(paidOut_, 0);
}

TEST_F(RVEventListenerTest, WithoutAnAssetEnablingReportsWhatToSet) {
  engine::LogCapture log;
  auto* object = engine::GameObject::Create("Listener");
  // The object is active, so the component is enabled inside AddComponent, before a field could be
  // set. The capture therefore has to exist first.
  auto* listener = object->AddComponent<RVEventListener>();
  EXPECT_FALSE(listener->IsListening());
  EXPECT_TRUE(log.ContainsSubstring("rvEvent is not set"));
}

TEST_F(RVEventListenerTest, DesignerBoundEntriesRunThroughTheRegisteredMethod) {
  const engine::TypeInfo* type = engine::TypeRegistry::Find("RVEventListener");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"rvEvent", "listenEvenDisabled", "onWatchSuccess"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
  // Being subscribed is runtime state, so it is not a field that data can set.
  EXPECT_EQ(type->FindField("isListening"), nullptr);

  // One listener's list drives another's, as a designer would chain them.
  RVEventListener* first = MakeListener(false);
  engine::LogCapture unsetAssetError;
  // The second listener has no asset, so a run of its list can come only from the bound entry on
  // the first.
  auto* second = engine::GameObject::Create("Second")->AddComponent<RVEventListener>();
  first->onWatchSuccess.AddPersistent(engine::Ref<engine::Object>(second), "OnWatchSuccess");
  int secondRuns = 0;
  second->onWatchSuccess.AddListener([&] { ++secondRuns; });
  asset_->GrantReward();
  EXPECT_EQ(paidOut_, 1);
  EXPECT_EQ(secondRuns, 1);
}

}  // namespace
}  // namespace analyticstest
