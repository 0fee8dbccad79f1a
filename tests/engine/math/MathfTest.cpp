/*
 * Fixes the edge behaviour of the scalar helpers: ties in rounding, conversion of floats that do
 * not fit an int, wrapping of negative input, angles across the 0/360 seam, and empty or exceeded
 * ranges. Many tests are tables of inputs with hand-worked results. EXPECT_EQ is used where a
 * result must be exact, and EXPECT_FLOAT_EQ where a few units of rounding are acceptable.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

TEST(MathfTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                        {-0.5f, 0}, {1.5f, 2}, {2.4f, 2},  {2.6f, 3},   {-2.6f, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // For -0.5 a result of negative zero also passes, since -0.0f == 0.0f.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(MathfTest, ToIntConversionsFloorTowardsMinusInfinityAndSaturate) {
  // A cast would truncate -0.5 to 0; flooring has to give -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
  // A plain cast of these is undefined behaviour; the sanitizer build would flag it.
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // Values beyond the int range stop at the nearest limit, and the NaN above maps to 0.
  EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), std::numeric_limits<int>::max());
}

TEST(MathfTest, RepeatAndPingPongWrapNegativeInputToo) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat has period length and excludes length itself, so 3 wraps to 0. PingPong has period 2 *
  // length and does reach it: -1 wraps to 5 within 0..6, which folds back to 3 - |5 - 3| = 1.
  const Case cases[] = {{7, 3, 1, 1}, {-1, 3, 2, 1}, {4, 3, 1, 2}, {3, 3, 0, 3}, {6, 3, 0, 0}, {0.5f, 1, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
  }
}

TEST(MathfTest, AngleHelpersTakeTheShortWayRound) {
  // The raw difference is -340, which wraps to +20. An exact half turn, tested below, keeps the
  // positive sign.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 720 + 90), 90);
  // The result is not wrapped back into a turn: 350 + 20 * 0.5 stays 360 and does not become 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  // The step exceeds the 20 degrees left, so the target is returned as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
}

TEST(MathfTest, MoveTowardsStopsOnTheTargetAndNeverOvershoots) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -1, 0.25f), -0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.9f, 1, 0.25f), 1.0f);
  // A negative step moves away from the target, here from 0 to -0.25.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, -0.25f), -0.25f);
}

TEST(MathfTest, InterpolationClampsExceptTheUnclampedForms) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 2), 0.0f);  // empty range: 0, not NaN
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0);
}

TEST(MathfTest, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorNearZero) {
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
  // A gap of 0.0005 passes at 1000, although the far smaller 0.00001 is refused next to zero.
  EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0005f));
  EXPECT_FALSE(Mathf::Approximately(1000.0f, 1000.01f));
}

}  // namespace
