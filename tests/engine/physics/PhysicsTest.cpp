/*
 * Checks 3D sphere queries against sphere and box colliders. One test measures distances between
 * the query sphere and fixed shapes, with radii chosen just above and below contact. The other
 * covers scale, layer masks and the enabled and active switches. Results are compared as names in
 * the order the query returns them.
 */
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Names(const std::vector<Collider*>& found) {
  std::vector<std::string> out;
  for (auto* c : found) out.push_back(c->gameObject()->name());
  return out;
}

TEST_F(PhysicsTest, SphereOverlapMeetsSpheresAndTurnedBoxes) {
  auto* ball = Make<SphereCollider>("ball", {3, 0, 0});
  ball->setRadius(1.0f);
  auto* crate = Make<BoxCollider>("crate", {0, 0, 4.5f});
  crate->setSize({4, 1, 1});
  crate->transform()->setEulerAngles({0, 90, 0});  // the long side now runs along z
  struct Case {
    Vector3 center;
    float radius;
    std::vector<std::string> found;
  };
  // The crate spans x -0.5 to 0.5 and z 2.5 to 6.5. From (1.2, 0, 1.2) its nearest edge is about
  // 1.48 away and the ball's centre about 2.16, so radius 1.5 meets both and radius 1.0 meets
  // neither.
  const Case cases[] = {
      {{0, 0, 0}, 2.0f, {"ball"}},             // 3 apart, radii 2 + 1 touch
      {{0, 0, 0}, 1.99f, {}},
      {{0, 0, 2.0f}, 0.6f, {"crate"}},         // the box reaches down to z = 2.5
      {{1.0f, 0, 4}, 0.4f, {}},                // its short side ends at x = 0.5
      {{1.2f, 0, 1.2f}, 1.5f, {"ball", "crate"}},  // near a corner of the box
      {{1.2f, 0, 1.2f}, 1.0f, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius)), c.found)
        << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
  }
}

TEST_F(PhysicsTest, SphereOverlapHonoursScaleLayersAndSwitches) {
  auto* scaled = Make<SphereCollider>("scaled", {0, 0, 0}, LayerMask::NameToLayer("Effects"));
  scaled->transform()->setLocalScale({1, 4, 1});  // radius 0.5 * 4
  auto* plain = Make<SphereCollider>("plain", {0, 0, 0});
  // The query reaches down to x = 1.9, inside the scaled radius of 2 but well clear of the plain
  // sphere's 0.5.
  EXPECT_THAT(Names(Physics::OverlapSphere({2.4f, 0, 0}, 0.5f)), ElementsAre("scaled"));
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f, LayerMask::GetMask("Default"))), ElementsAre("plain"));
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 0.1f, LayerMask::GetMask("Effects"))), ElementsAre("scaled"));
  plain->setEnabled(false);
  scaled->gameObject()->SetActive(false);
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1.0f), IsEmpty());
}

}  // namespace
}  // namespace engine::test
