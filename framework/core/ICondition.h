#pragma once

namespace Solvane {

// Something a caller polls until it is met, then cleans up.
class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual bool IsConditionMet() = 0;
  virtual void Cleanup() = 0;
};

}  // namespace Solvane
