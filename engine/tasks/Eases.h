#pragma once
#include "engine/tasks/Ease.h"

namespace engine {

class Eases {
 public:
  static constexpr float kBackOvershoot = 1.70158f;
  // The eased fraction at t in [0, 1]; 0 at 0 and 1 at 1 for every ease.
  static float Evaluate(Ease ease, float t);
  static const char* Name(Ease ease);
};

}  // namespace engine
