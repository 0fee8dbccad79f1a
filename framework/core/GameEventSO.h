#pragma once
#include "framework/core/GameEventPayloadSO.h"

namespace Solvane {

// The channel without payload: its own Raise delivers 0, and parameterless listeners are
// wrapped in int listeners that carry their identity.
class GameEventSO : public GameEventPayloadSO<int> {
 public:
  GameEventSO() { setName("NewGameEventSO"); }

  using GameEventPayloadSO<int>::Raise;
  using GameEventPayloadSO<int>::RegisterListener;
  using GameEventPayloadSO<int>::UnregisterListener;
  using SimpleListener = GameEventCallback<>;

  void Raise() { Raise(0); }
  void RegisterListener(const SimpleListener& listener) { RegisterListener(Forward(listener)); }
  void UnregisterListener(const SimpleListener& listener) { UnregisterListener(Forward(listener)); }

 private:
  static Listener Forward(const SimpleListener& listener);
};

}  // namespace Solvane
