/*
 * Checks that seeded sequences repeat exactly and that draws stay inside their ranges and spread
 * evenly. RandomSource carries its own state, while the static Random functions share one state,
 * which InitState resets. Each draw advances the state, so a replay must make the same calls in
 * the same order. The statistical tests use fixed seeds too, so their outcome does not vary from
 * run to run.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/math/RandomSource.h"
#include "tests/engine/math/MathPrinters.h"

using namespace engine;

namespace {

// Mixes both Range overloads, two values a round, so a replay covers each. The source is taken by
// reference and stays advanced afterwards. The ints are small enough to be exact as floats.
std::vector<float> Draws(RandomSource& rng, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(rng.Range(-5.0f, 5.0f));
    out.push_back(static_cast<float>(rng.Range(0, 1000)));
  }
  return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  RandomSource a(1234), b(1234), c(4321);
  const std::vector<float> first = Draws(a, 50);
  EXPECT_EQ(first, Draws(b, 50));
  EXPECT_NE(first, Draws(c, 50));
  // By now a has been advanced by the first batch; reseeding must discard that progress
  // completely.
  a.InitState(1234);
  EXPECT_EQ(Draws(a, 50), first);
}

// The sequence rests only on mt19937's standard-fixed output, so these values hold on every
// platform and standard library; a replay recorded on one machine plays back on another.
TEST(RandomTest, SeededValuesArePinnedAcrossPlatforms) {
  RandomSource rng(5489);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(rng.Range(0, 100));
  // These are the engine's first outputs for this seed modulo 100: 3499211612 gives 12. Changing
  // how Range maps bits to ints would break recorded sequences and this check.
  EXPECT_EQ(ints, (std::vector<int>{12, 2, 34, 85, 4, 91}));
  RandomSource raw(5489);
  // Discards 9999 outputs, since the check value is the 10000th. This needs NextUInt to consume
  // one engine output per call.
  for (int i = 1; i < 10000; ++i) raw.NextUInt();
  EXPECT_EQ(raw.NextUInt(), 4123659995u);  // the standard's check value for mt19937
}

TEST(RandomTest, SharedSourceIsRepeatableAfterInitState) {
  Random::InitState(99);
  const float v = Random::value();
  const int i = Random::Range(0, 10);
  const Vector3 s = Random::onUnitSphere();
  Random::InitState(99);
  EXPECT_EQ(Random::value(), v);
  EXPECT_EQ(Random::Range(0, 10), i);
  EXPECT_EQ(Random::onUnitSphere(), s);
  RandomSource own(99);
  // A separate source with the same seed starts with the same value as the shared one.
  EXPECT_EQ(own.value(), v);
}

TEST(RandomTest, IntRangeExcludesMaxAndHitsEveryValueEvenly) {
  RandomSource rng(1);
  int counts[6] = {};
  const int n = 60000;
  for (int k = 0; k < n; ++k) {
    int v = rng.Range(0, 6);
    // These must be ASSERTs: a value out of range would index outside counts.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    ++counts[v];
  }
  // Each bucket expects 10000 hits, give or take 1000.
  for (int count : counts) EXPECT_NEAR(count, n / 6, n / 60);
}

// Over a span of 3 * 2^30 a plain modulo of 32 bits would put half the draws in the lowest third.
TEST(RandomTest, WideIntRangeHasNoModuloBias) {
  RandomSource rng(5);
  const int n = 6000;
  int lowThird = 0;
  // The lowest third is 2^30 values wide, so about 2000 of the 6000 draws belong there; the biased
  // version would give about 3000.
  for (int k = 0; k < n; ++k) lowThird += rng.Range(INT_MIN, 1 << 30) < INT_MIN + (1 << 30);
  EXPECT_NEAR(lowThird, n / 3, n / 30);
}

TEST(RandomTest, IntRangeEdgeCases) {
  RandomSource rng(2);
  bool sawMin = false;
  for (int k = 0; k < 200; ++k) {
    // An empty range returns its lower bound.
    EXPECT_EQ(rng.Range(7, 7), 7);
    EXPECT_EQ(rng.Range(3, 4), 3);
    int reversed = rng.Range(5, 2);  // lies in (2, 5]
    EXPECT_GT(reversed, 2);
    EXPECT_LE(reversed, 5);
    sawMin |= rng.Range(-3, 0) == -3;
    // This span is 2^32 - 1, too wide for a signed int difference.
    int wide = rng.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
  EXPECT_TRUE(sawMin);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  RandomSource rng(3);
  EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
  float lo = 1, hi = 0, sum = 0;
  const int n = 20000;
  for (int k = 0; k < n; ++k) {
    float v = rng.value();
    lo = Mathf::Min(lo, v);
    hi = Mathf::Max(hi, v);
    sum += v;
    float r = rng.Range(0.1f, 0.7f);
    // Both bounds are allowed here, unlike the int overload, which excludes its maximum. Reversed
    // bounds below cover the same interval.
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.7f);
    float back = rng.Range(4.0f, -4.0f);
    ASSERT_GE(back, -4.0f);
    ASSERT_LE(back, 4.0f);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_NEAR(sum / n, 0.5f, 0.01f);
}

TEST(RandomTest, GeometricDrawsStayInTheirShapes) {
  RandomSource rng(4);
  // The running mean relies on a default Vector3 being zero. Each point adds its share of 1/n, and
  // evenly spread directions nearly cancel.
  Vector3 meanOnSphere;
  float maxInCircle = 0;
  const int n = 5000;
  for (int k = 0; k < n; ++k) {
    Vector3 s = rng.onUnitSphere();
    ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
    meanOnSphere += s / static_cast<float>(n);
    float c = rng.insideUnitCircle().magnitude();
    ASSERT_LE(c, 1.0f + 1e-6f);
    maxInCircle = Mathf::Max(maxInCircle, c);
    ASSERT_LE(rng.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
  }
  EXPECT_LT(meanOnSphere.magnitude(), 0.05f);  // no favoured direction
  EXPECT_GT(maxInCircle, 0.99f);               // reaches the rim
}

}  // namespace
