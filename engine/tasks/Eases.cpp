/*
 * Turns linear progress into an eased fraction with closed formulas that share no state. Evaluate
 * computes the simple curves in place and hands the in-out powers and the exponential, back,
 * elastic and bounce families to the helpers above it. Callers keep t in [0, 1]: beyond that range
 * the circular curves can take the root of a negative number.
 */
#include "engine/tasks/Eases.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal curvature, each shifted so that its low point lies mid-bounce. At t =
// 0.5 the second applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives 0.7656.
// Neighbouring pieces meet at 1, so changing n or d alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The factor 2^(power - 1) brings the first half to exactly 0.5 at the midpoint, where the
// mirrored second half takes over. With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, float power) {
  return t < 0.5f ? std::pow(2.0f, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

float Elastic(Ease ease, float t) {
  // The formulas miss the ends slightly because 2^-10 is not zero, so both ends are returned
  // exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c4 = 2 * kPi / 3;
  constexpr float c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    default:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
  }
}

float Expo(Ease ease, float t) {
  // Without these two returns InExpo would start at 2^-10, about 0.001, and OutExpo would end as
  // far below 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    default: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
  }
}

float Back(Ease ease, float t) {
  constexpr float c1 = Eases::kBackOvershoot;
  // The in-out form halves each half's output; the larger factor keeps its overshoot near the same
  // 10 percent.
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1;
  switch (ease) {
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    default:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
  }
}

}  // namespace

float Eases::Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo: return Expo(ease, t);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: return Back(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return Elastic(ease, t);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only when ease holds a value outside the enumerators; progress then stays linear.
  return t;
}

const char* Eases::Name(Ease ease) {
  // Indexed by the enumerator's value, so the order must match the Ease enum entry for entry.
  static const char* const names[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",      "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",   "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo", "InCirc",       "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack", "InElastic", "OutElastic",   "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce",
  };
  return names[static_cast<int>(ease)];
}

}  // namespace engine
