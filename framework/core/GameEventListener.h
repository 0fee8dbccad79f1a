#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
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
  // What one enable registered, so the disable that follows removes exactly that, whatever
  // has happened to the list meanwhile. Its address is the registration's identity: it stays
  // put while the list grows, where the address of an entry moves with the vector's storage.
  struct Registration {
    engine::Ref<GameEventSO> channel;
    size_t index = 0;
  };

  GameEventSO::SimpleListener ResponseOf(const Registration& registration);

  std::vector<std::unique_ptr<Registration>> registrations_;
};

}  // namespace Solvane
