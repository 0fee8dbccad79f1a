#pragma once
#include "engine/core/Behaviour.h"

namespace Solvane {

// A scene component reachable through ServiceLocator under its concrete type for as long as
// its object lives. Subclasses that override Awake or OnDestroy call the base first.
class ServiceBase : public engine::Behaviour {
 protected:
  ServiceBase() = default;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Solvane
