#pragma once
// Runs a designer-bound list whenever a video of its placement pays out; optionally keeps
// listening while disabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/CallbackList.h"
#include "engine/data/Registration.h"
#include "game/analytics/RVEvent.h"

class RVEventListener : public engine::Behaviour {
 public:
  engine::CallbackList onWatchSuccess;

  void OnWatchSuccess();
  bool IsListening() const { return isListening; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ENGINE_DATA_FRIEND(RVEventListener)
  void Unsubscribe();

  engine::Ref<RVEvent> rvEvent;
  bool listenEvenDisabled = false;
  bool isListening = false;
};
