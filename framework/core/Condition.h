#pragma once
#include <string>

#include "engine/data/ScriptableObject.h"
#include "framework/core/ICondition.h"

namespace Solvane {

// A condition asset; its state, if any, lives in the asset and is shared by every user.
class Condition : public engine::ScriptableObject, public ICondition {
 public:
  virtual void Initialize() {}
  bool IsConditionMet() override = 0;
  void Cleanup() override {}

  std::string description;  // documentation only

 protected:
  Condition() = default;
};

}  // namespace Solvane
