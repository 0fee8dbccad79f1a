#pragma once

namespace engine {

// One key of an animation curve; tangents are slopes (value per unit of time).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

}  // namespace engine
