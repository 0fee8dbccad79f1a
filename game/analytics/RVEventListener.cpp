#include "game/analytics/RVEventListener.h"

#include "engine/log/Log.h"

namespace {

engine::EventKey KeyOf(RVEventListener* listener) {
  return engine::EventKey::Of(listener, &RVEventListener::OnWatchSuccess);
}

}  // namespace

void RVEventListener::OnWatchSuccess() {
  if (!onWatchSuccess.entries().empty() || onWatchSuccess.ListenerCount() > 0) onWatchSuccess.Invoke();
}

// The handler goes through a handle: the asset outlives this component, and a subscription it
// never got to remove must not reach a freed listener.
void RVEventListener::OnEnable() {
  if (isListening) return;
  if (rvEvent == nullptr) {
    engine::Log::Error("RVEventListener: rvEvent is not set; assign the placement's RVEvent asset", this);
    return;
  }
  engine::Ref<RVEventListener> self(this);
  rvEvent->rvCompleteEvent.Add(KeyOf(this), [self] {
    if (RVEventListener* listener = self.get()) listener->OnWatchSuccess();
  });
  isListening = true;
}

void RVEventListener::OnDisable() {
  if (!listenEvenDisabled && isListening) Unsubscribe();
}

void RVEventListener::OnDestroy() {
  if (isListening) Unsubscribe();
}

void RVEventListener::Unsubscribe() {
  if (RVEvent* asset = rvEvent.get()) asset->rvCompleteEvent.Remove(KeyOf(this));
  isListening = false;
}

ENGINE_REGISTER_TYPE(RVEventListener, engine::Behaviour, PRIVATE_FIELD(rvEvent), PRIVATE_FIELD(listenEvenDisabled),
                     FIELD(onWatchSuccess), METHOD(OnWatchSuccess))
