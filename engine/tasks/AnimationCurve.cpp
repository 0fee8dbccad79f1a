/*
 * Evaluates and edits keyed curves. Evaluate finds the two keys around a time by binary search and
 * blends them with the cubic Hermite weights, so keys must be sorted by time; AddKey keeps that
 * order.
 */
#include "engine/tasks/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Registration.h"

namespace engine {

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float span = timeEnd - timeStart;
  // Both tangents equal the slope, which makes the cubic a straight line: (0, 0) to (2, 4) has
  // slope 2. Keys at the same time get slope 0 instead of a division by zero.
  float slope = span != 0 ? (valueEnd - valueStart) / span : 0;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // These two checks also guarantee that the search below finds a key on either side of the time.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // An infinite tangent is a step: the value holds until the next key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are per unit of time, so the span scales them to the segment. EaseInOut from (0, 0)
  // to (1, 1) at 0.25 leaves only h01, 0.156.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // A key at a time already present goes after the existing ones.
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // Read before the insert, which may move the storage and invalidate the iterator.
  auto index = at - keys.begin();
  keys.insert(at, key);
  return static_cast<int>(index);
}

ENGINE_REGISTER_STRUCT(Keyframe, FIELD(time), FIELD(value), FIELD(inTangent), FIELD(outTangent))
ENGINE_REGISTER_STRUCT(AnimationCurve, FIELD(keys))

}  // namespace engine
