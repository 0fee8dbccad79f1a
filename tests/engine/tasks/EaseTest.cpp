/*
 * Checks the easing functions at hand-computed points, then through properties they share: fixed
 * ends, the midpoint of the InOut forms, and Out as the mirror of In. The mirror test walks the
 * table of eases by position, so the order of that table matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tasks/Eases.h"

using namespace engine;

namespace enginetest {
namespace {

// Linear stands alone at index 0, followed by groups of three in the order In, Out, InOut.
// OutIsInMirroredForEveryFamily relies on this layout, so a new family must be added as a full
// group in the same order.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, SamplePointsOfEveryFamily) {
  struct Sample {
    Ease ease;
    float t;
    float expected;
  };
  // For most families InOut at 0.25 is half of In at 0.5: InOutCubic gives 0.125 / 2 = 0.0625.
  // Back is the exception, as its InOut form uses a larger overshoot, 1.70158 * 1.525 = 2.5949095.
  // OutBounce at 0.5 falls in the second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, and
  // InBounce is 1 minus that. InElastic at 0.5 is -(2^-5) * 0.5 = -0.015625.
  const Sample samples[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
      {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
      {Ease::InOutSine, 0.25f, (1 - std::cos(0.25f * 3.14159265f)) / 2},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
      // Back with the 1.70158 overshoot: c3 t^3 - c1 t^2 with c3 = c1 + 1.
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      {Ease::OutBack, 0.5f, 1 - 2.70158f * 0.125f + 1.70158f * 0.25f},
      {Ease::InOutBack, 0.25f, 0.5f * 0.25f * (3.5949095f * 0.5f - 2.5949095f)},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(std::string(Eases::Name(s.ease)) + " at " + std::to_string(s.t));
    EXPECT_NEAR(Eases::Evaluate(s.ease, s.t), s.expected, 1e-4f);
  }
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndInOutPassesTheMiddle) {
  for (Ease e : kAll) {
    SCOPED_TRACE(Eases::Name(e));
    // The bare exponential 2^(10t - 10) is still about 0.00098 at t = 0, far outside this
    // tolerance, so the Expo eases must hit their ends exactly.
    EXPECT_NEAR(Eases::Evaluate(e, 0), 0, 1e-5f);
    EXPECT_NEAR(Eases::Evaluate(e, 1), 1, 1e-5f);
  }
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(Eases::Name(e));
    EXPECT_NEAR(Eases::Evaluate(e, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(EaseTest, OutIsInMirroredForEveryFamily) {
  // Starts after Linear and steps from one In to the next. With 31 entries i runs from 1 to 28,
  // and the bound keeps the whole group inside the table.
  for (int i = 1; i + 2 < static_cast<int>(std::size(kAll)); i += 3) {
    Ease in = kAll[i];
    Ease out = kAll[i + 1];
    SCOPED_TRACE(Eases::Name(in));
    // Mirroring flips both axes: Out at 0.1 must equal 1 minus In at 0.9.
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) EXPECT_NEAR(Eases::Evaluate(out, t), 1 - Eases::Evaluate(in, 1 - t), 1e-5f);
  }
}

TEST(EaseTest, BackOvershootsByTheStandardAmount) {
  // InBack's dip bottoms out at about -0.1002 for the 1.70158 overshoot.
  float lowest = 0;
  // The dip lies near t = 0.42, and steps of 0.001 come close enough to its bottom for the
  // tolerance below.
  for (int i = 0; i <= 1000; ++i) lowest = std::min(lowest, Eases::Evaluate(Ease::InBack, i / 1000.0f));
  EXPECT_NEAR(lowest, -0.1002f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
