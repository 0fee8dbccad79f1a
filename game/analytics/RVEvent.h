#pragma once
// One rewarded-video placement: asks the publisher's SDK for a video and reports how the
// request went through four events. The asset outlives every scene, and so do its subscribers
// until they leave or the events are cleared.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/data/ScriptableObject.h"

class RVEvent : public engine::ScriptableObject {
 public:
  RVEvent() { setName("RVEvent"); }

  std::string placement;

  engine::Event<> rvStartEvent;     // the SDK shows the video
  engine::Event<> rvCompleteEvent;  // the video paid out
  engine::Event<> rvFailEvent;      // the SDK refused the request
  engine::Event<> rvCloseEvent;     // the video was closed

  // Start or fail is raised before this returns; a paid-out video later runs `rewardEvent`
  // (may be empty) and then raises the complete event.
  void RunRV(std::function<void()> rewardEvent);
  // The same without a reward callback: the inspector button and designer-bound lists.
  void RunRV() { RunRV(std::function<void()>{}); }
  void GrantReward();
  void ClearAllListeners();
  bool IsRvAvailable() const;
};
