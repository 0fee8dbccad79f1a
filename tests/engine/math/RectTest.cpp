/*
 * Covers a rectangle stored as a minimum corner plus width and height: its derived edges, point
 * and overlap tests, and mapping to and from normalized coordinates. Containment includes the
 * minimum edges and excludes the maximum ones, so neighbours that share an edge do not both claim
 * a point on it.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathPrinters.h"

using namespace engine;

namespace {

TEST(RectTest, EdgesCentreAndSize) {
  const Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.xMin(), 1);
  EXPECT_EQ(r.xMax(), 5);
  EXPECT_EQ(r.yMin(), 2);
  EXPECT_EQ(r.yMax(), 8);
  EXPECT_EQ(r.center(), Vector2(3, 5));
  EXPECT_EQ(r.size(), Vector2(4, 6));
  // MinMaxRect takes opposite edges instead of a size: 5 - 1 = 4 wide and 8 - 2 = 6 high.
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
  EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
}

TEST(RectTest, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
  const Rect r(0, 0, 2, 2);
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {{{0, 0}, true},  {{1, 1}, true},     {{1.999f, 1.999f}, true}, {{2, 1}, false},
                        {{1, 2}, false}, {{-0.001f, 1}, false}, {{1, -0.001f}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << ::testing::PrintToString(c.p);
  // With no width or height, even its own corner lies outside.
  EXPECT_FALSE(Rect(0, 0, 0, 0).Contains({0, 0}));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
  const Rect r(0, 0, 2, 2);
  EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
  EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));  // inside
  EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));             // touching edge
  EXPECT_FALSE(r.Overlaps({0, -3, 2, 3}));            // touching edge below
  EXPECT_FALSE(r.Overlaps({5, 5, 1, 1}));
}

TEST(RectTest, NormalizedPointsMapCornersAndBack) {
  const Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.NormalizedToPoint({0, 0}), Vector2(10, 20));
  EXPECT_EQ(r.NormalizedToPoint({1, 1}), Vector2(110, 70));
  EXPECT_EQ(r.NormalizedToPoint({0.5f, 0.5f}), r.center());
  // (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5.
  EXPECT_EQ(r.PointToNormalized({35, 45}), Vector2(0.25f, 0.5f));
  // Points outside are clamped per axis: x would be -1.1 and y 19.6.
  EXPECT_EQ(r.PointToNormalized({-100, 1000}), Vector2(0, 1));
}

}  // namespace
