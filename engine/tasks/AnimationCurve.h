#pragma once
// A curve of Hermite segments between keys, held flat outside its first and last key. The
// keys are a plain member so the data layer can read and write them as a field.
#include <vector>

#include "engine/tasks/Keyframe.h"

namespace engine {

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // sorted by time

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  // Flat tangents at both ends: from (0, 0) to (1, 1) it is 3t^2 - 2t^3.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;
  // Inserts in time order; returns the key's index.
  int AddKey(const Keyframe& key);
  int length() const { return static_cast<int>(keys.size()); }
};

}  // namespace engine
