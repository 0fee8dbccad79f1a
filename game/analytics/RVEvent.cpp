#include "game/analytics/RVEvent.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "sdk/ads/PublisherAdsSdk.h"

namespace {

// What the SDK holds on to until it calls back. The asset is reached through a handle, so a
// late callback after the asset is gone still pays the caller and touches nothing freed.
struct RewardRequest {
  std::function<void()> rewardEvent;
  engine::Ref<RVEvent> asset;

  void OnReward() const {
    if (rewardEvent) rewardEvent();
    if (RVEvent* target = asset.get()) target->rvCompleteEvent.Invoke();
  }
  void OnClose() const {
    if (RVEvent* target = asset.get()) target->rvCloseEvent.Invoke();
  }
};

}  // namespace

void RVEvent::RunRV(std::function<void()> rewardEvent) {
  auto request = std::make_shared<RewardRequest>(RewardRequest{std::move(rewardEvent), engine::Ref<RVEvent>(this)});
  const bool shown = Sdk::PublisherAdsSdk::ShowRewardedVideo(
      placement, [request] { request->OnReward(); }, [request] { request->OnClose(); });
  if (shown) {
    rvStartEvent.Invoke();
    return;
  }
  engine::Log::Warning("[RV FAILED] placement: " + placement, this);
  rvFailEvent.Invoke();
}

void RVEvent::GrantReward() { rvCompleteEvent.Invoke(); }

void RVEvent::ClearAllListeners() {
  rvStartEvent.Clear();
  rvCompleteEvent.Clear();
  rvFailEvent.Clear();
  rvCloseEvent.Clear();
}

bool RVEvent::IsRvAvailable() const { return Sdk::PublisherAdsSdk::IsRewardedVideoReady(); }

ENGINE_REGISTER_TYPE(RVEvent, engine::ScriptableObject, FIELD(placement),
                     OVERLOAD(RunRV, "RunRV", void()), METHOD(GrantReward),
                     METHOD(ClearAllListeners))
