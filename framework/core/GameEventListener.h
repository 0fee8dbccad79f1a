#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/core/GameEventEventListenerEntry.h"

namespace Solvane {

// While enabled, runs each entry's callback list whenever the entry's channel is raised.
class GameEventListener : public engine::Behaviour {
 public:
  std::vector<GameEventEventListenerEntry> eventListeners;  // events and their responses

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GameEventSO::SimpleListener ResponseOf(size_t index);
};

}  // namespace Solvane
