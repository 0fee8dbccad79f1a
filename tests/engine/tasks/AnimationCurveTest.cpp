/*
 * Checks curve evaluation against values worked out by hand from cubic Hermite segments. A key
 * lists its time, value, incoming tangent and outgoing tangent, in that order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tasks/AnimationCurve.h"

using namespace engine;

namespace enginetest {
namespace {

TEST(AnimationCurveTest, TheDefaultEaseInOutIsSmoothstep) {
  // With flat tangents at both ends the Hermite form reduces to 3t^2 - 2t^3; at t = 0.25 that is
  // 0.1875 - 0.03125 = 0.15625.
  AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
    EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
}

TEST(AnimationCurveTest, ValuesAreHeldOutsideTheKeys) {
  AnimationCurve curve = AnimationCurve::Linear(1, 2, 3, 6);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 4);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 6);
  EXPECT_FLOAT_EQ(curve.Evaluate(10), 6);
  // A curve without keys gives 0, and one with a single key gives that key's value at a time
  // before it.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7, 0, 0}}).Evaluate(0), 7);
}

TEST(AnimationCurveTest, SegmentsUseTheirKeysTangentsAndPassThroughEveryKey) {
  // An overshooting pop-in: up past 1 and settling back.
  AnimationCurve curve({{0, 0, 0, 4}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.6f), 1.2f);
  // Hermite on the first segment at s = 0.5: h00*0 + h10*dt*m0 + h01*1.2 = 0.125*0.6*4 + 0.5*1.2.
  EXPECT_NEAR(curve.Evaluate(0.3f), 0.3f + 0.6f, 1e-5f);
  // Halfway between keys with flat tangents the result is their mean, (1.2 + 1) / 2.
  EXPECT_NEAR(curve.Evaluate(0.8f), 1.1f, 1e-5f);

  // An infinite outgoing tangent makes the segment a step: the first value holds until the next
  // key is reached.
  AnimationCurve stepped({{0, 0, 0, std::numeric_limits<float>::infinity()}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 0);

  AnimationCurve added;
  added.AddKey({1, 1, 0, 0});
  // AddKey returns the index the key ended up at, and an earlier time goes in front of the
  // existing key.
  EXPECT_EQ(added.AddKey({0, 0, 0, 0}), 0) << "keys stay in time order";
  EXPECT_NEAR(added.Evaluate(0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace enginetest
