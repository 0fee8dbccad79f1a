/*
 * Checks 2D point queries against box and circle colliders. The early tests place one collider at
 * a time and compare the answers with points worked out by hand. The later ones build a small
 * hierarchy on two layers and check which colliders a query returns, in what order and under which
 * mask. Names turns a result list into object names, so both membership and order can be compared.
 * The last test covers the mapping between layer names, layer numbers and the mask bits that the
 * queries filter by.
 */
#include "engine/physics/Physics2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
  std::vector<std::string> out;
  for (auto* c : found) out.push_back(c->gameObject()->name());
  return out;
}

TEST_F(PhysicsTest, ShapesFollowPositionRotationScaleAndOffset) {
  struct Case {
    const char* what;
    // Called inside the loop, not while the table is being built, so only one case's collider
    // exists at a time.
    std::function<Collider2D*()> make;
    Vector2 point;
    bool inside;
  };
  // The inner lambda captures by value, so the case keeps its own copies of the arguments after
  // this call has returned.
  auto box = [](Vector3 pos, float degrees, Vector3 scale, Vector2 size, Vector2 offset) {
    return [=] {
      auto* b = Make<BoxCollider2D>("box", pos);
      b->transform()->setEulerAngles({0, 0, degrees});
      b->transform()->setLocalScale(scale);
      b->setSize(size);
      b->setOffset(offset);
      return static_cast<Collider2D*>(b);
    };
  };
  auto circle = [](Vector3 pos, Vector3 scale, float radius, Vector2 offset) {
    return [=] {
      auto* c = Make<CircleCollider2D>("circle", pos);
      c->transform()->setLocalScale(scale);
      c->setRadius(radius);
      c->setOffset(offset);
      return static_cast<Collider2D*>(c);
    };
  };
  // Points sit close to the border they test. A 2x1 box at (1, 1) ends at x = 2 and y = 1.5, so
  // its corner (2, 1.5) is in and y = 1.6 is out. An offset of (1, 0) under scale 2 and a turn of
  // 90 degrees puts the centre at (0, 2). For the circle of radius 0.5, (0.45, 0.45) from the
  // centre is about 0.64 away and so outside.
  const Case cases[] = {
      {"box centre", box({1, 1, 5}, 0, {1, 1, 1}, {2, 1}, {}), {1, 1}, true},
      {"box edge counts", box({1, 1, 0}, 0, {1, 1, 1}, {2, 1}, {}), {2, 1.5f}, true},
      {"box just outside", box({1, 1, 0}, 0, {1, 1, 1}, {2, 1}, {}), {1, 1.6f}, false},
      {"box scaled wider", box({0, 0, 0}, 0, {3, 1, 1}, {1, 1}, {}), {1.4f, 0}, true},
      // A 2x0.2 bar turned 90 degrees stands upright.
      {"turned bar, along its new axis", box({0, 0, 0}, 90, {1, 1, 1}, {2, 0.2f}, {}), {0, 0.9f}, true},
      {"turned bar, along its old axis", box({0, 0, 0}, 90, {1, 1, 1}, {2, 0.2f}, {}), {0.9f, 0}, false},
      {"offset moves the box", box({0, 0, 0}, 0, {1, 1, 1}, {1, 1}, {3, 0}), {3.2f, 0}, true},
      {"offset is turned and scaled", box({0, 0, 0}, 90, {2, 2, 1}, {1, 1}, {1, 0}), {0, 2}, true},
      {"mirrored box", box({0, 0, 0}, 0, {-2, 1, 1}, {1, 1}, {0.5f, 0}), {-1.0f, 0}, true},
      {"zero scale contains nothing", box({0, 0, 0}, 0, {0, 1, 1}, {1, 1}, {}), {0, 0}, false},
      {"circle inside", circle({2, 0, 0}, {1, 1, 1}, 0.5f, {}), {2.3f, 0.3f}, true},
      {"circle corner of its square is out", circle({2, 0, 0}, {1, 1, 1}, 0.5f, {}), {2.45f, 0.45f}, false},
      {"circle takes the larger scale", circle({0, 0, 0}, {1, 3, 1}, 0.5f, {}), {1.4f, 0}, true},
      {"circle offset is scaled", circle({0, 0, 0}, {2, 2, 1}, 0.25f, {1, 0}), {2.4f, 0}, true},
  };
  for (const Case& c : cases) {
    Collider2D* collider = c.make();
    EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.what;
    // The scene query must agree with the collider's own test; for an outside point it must not
    // return this collider.
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) == collider, c.inside) << c.what << " (query)";
    // Removed at once, because the fixture resets only between tests and a leftover collider could
    // answer the next case's query.
    Object::DestroyImmediate(collider->gameObject());
  }
}

// The child ends up covering x 9.5 to 10.5 and y 1 to 3, so each pair of points lies just inside
// and just outside one side.
TEST_F(PhysicsTest, ParentTransformsCarryIntoTheShape) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->setPosition({10, 0, 0});
  parent->transform()->setEulerAngles({0, 0, 90});
  parent->transform()->setLocalScale({2, 2, 2});
  auto* box = Make<BoxCollider2D>("child", {}, 0, parent->transform());
  // Replaces the position that Make assigned. The parent's scale makes (1, 0) into (2, 0), the
  // turn makes that (0, 2), and the parent's position adds 10 to x.
  box->transform()->setLocalPosition({1, 0, 0});  // world (10, 2)
  box->setSize({1, 0.5f});                         // world 1 wide, 2 tall after the turn and scale
  EXPECT_TRUE(Physics2D::OverlapPoint({10.0f, 2.9f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({10.45f, 2.0f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({10.6f, 2.0f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({10.0f, 3.1f}));
}

// a (Slot) / c (Emoji, made last but placed under a); b (Emoji); hidden and disabled ones skipped.
class OverlapOrder : public PhysicsTest {
 protected:
  void SetUp() override {
    // The base resets the statics, so it has to run before layers are looked up and objects are
    // made.
    PhysicsTest::SetUp();
    slot = LayerMask::NameToLayer("Slot");
    emoji = LayerMask::NameToLayer("Emoji");
    a = Make<BoxCollider2D>("a", {0, 0, 0}, slot);
    b = Make<CircleCollider2D>("b", {0.2f, 0, 0}, emoji);
    c = Make<BoxCollider2D>("c", {0, 0.1f, 0}, emoji, a->transform());
    // Reaches x = 0.2 + 1.0 = 1.2, which gives the tests a point at x = 1.1 that only this circle
    // covers.
    b->setRadius(1.0f);
    // This one and the next sit at the origin on a queried layer, so only their switches keep them
    // out of the results.
    Make<BoxCollider2D>("disabled", {}, emoji)->setEnabled(false);
    Make<BoxCollider2D>("inactive", {}, emoji)->gameObject()->SetActive(false);
    Make<BoxCollider2D>("far", {5, 5, 0}, emoji);
  }
  int slot = -1, emoji = -1;
  Collider2D *a = nullptr, *c = nullptr;
  CircleCollider2D* b = nullptr;
};

TEST_F(OverlapOrder, ResultsFollowTheHierarchyUnderEveryMask) {
  // A parent comes before its child and the child before the parent's next sibling, although c was
  // made after b.
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0})), ElementsAre("a", "c", "b"));
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Emoji"))), ElementsAre("c", "b"));
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Slot"))), ElementsAre("a"));
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Slot", "Emoji"))), ElementsAre("a", "c", "b"));
  EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("UI")), IsEmpty());
  EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}, 0), IsEmpty());
  // The single query gives the first entry of the matching list, here c and not b.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask("Emoji")), c);
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({1.1f, 0})), ElementsAre("b"));
}

TEST_F(OverlapOrder, SiblingOrderAndSwitchesChangeTheResult) {
  c->transform()->SetParent(nullptr);  // now the last root
  b->setEnabled(false);
  // With b switched off only the two boxes remain, and c follows a as a root of its own.
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0})), ElementsAre("a", "c"));
  b->setEnabled(true);
  b->transform()->SetAsFirstSibling();
  // Switching b back on and moving it to the front changes the order without any object being made
  // again.
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0})), ElementsAre("b", "a", "c"));
  // Changing the layer after creation must count: a was on Slot and is now found under the Emoji
  // mask.
  a->gameObject()->setLayer(emoji);
  Object::Destroy(c->gameObject());
  // Runs a step after Destroy, before the query that expects c to be gone.
  Engine::Step();
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask("Emoji"))), ElementsAre("b", "a"));
}

// Lookup is case sensitive, so "ui" gives -1 although "UI" is layer 5. Names that are found must
// also map back from their number.
TEST(LayerMaskTest, NamesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"UI", 5}, Case{"Ignore Raycast", 2}, Case{"Slot", 6},
                        Case{"Emoji", 7}, Case{"Effects", 8}, Case{"ui", -1}, Case{"", -1}, Case{"Nope", -1}}) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // Layers 0 and 5 set bits 0 and 5, which is 1 + 32 = 33.
  EXPECT_EQ(LayerMask::GetMask("Default", "UI"), 0b100001);
  // An unknown name adds no bit and does not spoil the rest of the mask.
  EXPECT_EQ(LayerMask::GetMask("Emoji", "missing"), 1 << 7);
  EXPECT_TRUE(LayerMask(LayerMask::kEverything).Contains(31));
  EXPECT_FALSE(LayerMask(1 << 6).Contains(7));
  // All 32 bits are set here, yet layer 32 lies past the last bit and must be refused.
  EXPECT_FALSE(LayerMask(-1).Contains(32));
}

}  // namespace
}  // namespace engine::test
