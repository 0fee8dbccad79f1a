/*
 * Checks how transforms turn local poses into world poses and back, and what a change of parent
 * does to the pose, the order of children, activation and component lookups. The pose tests
 * compare within a small tolerance, and the activation test reads the callbacks in the shared
 * journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace enginetest {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CoreTest, SetParentKeepsOrDropsTheWorldPose) {
  auto* parent = GameObject::Create("Parent")->transform();
  parent->setPosition({10, 0, 0});
  parent->setLocalRotation(Quaternion::Euler(0, 0, 90));
  parent->setLocalScale({2, 2, 2});
  auto* kept = GameObject::Create("Kept")->transform();
  kept->setPosition({10, 4, 0});
  // Keeping the world pose means working out a new local one. The offset from the parent is (0, 4,
  // 0); undoing the 90 degree turn gives (4, 0, 0), and halving for the parent's scale gives (2,
  // 0, 0). The local scale becomes 0.5, so that the world scale stays 1.
  kept->SetParent(parent, true);
  ExpectNear(kept->position(), {10, 4, 0});
  ExpectNear(kept->localPosition(), {2, 0, 0});
  ExpectNear(kept->lossyScale(), {1, 1, 1});

  auto* local = GameObject::Create("Local")->transform();
  local->setPosition({1, 0, 0});
  // Here the local position stays and the world one changes: (1, 0, 0) is doubled, turned to (0,
  // 2, 0) and added to (10, 0, 0).
  local->SetParent(parent, false);
  ExpectNear(local->localPosition(), {1, 0, 0});
  ExpectNear(local->position(), {10, 2, 0});
}

TEST_F(CoreTest, TransformAndInverseTransformPointRoundTrip) {
  auto* a = GameObject::Create("A")->transform();
  auto* b = GameObject::Create("B")->transform();
  // The parent's pose is set only after this, so the world pose of b must follow later changes to
  // a.
  b->SetParent(a, false);
  a->setPosition({1, 2, 3});
  a->setLocalRotation(Quaternion::Euler(30, 45, 60));
  a->setLocalScale({1, 2, 0.5f});
  b->setLocalPosition({-2, 1, 4});
  b->setLocalRotation(Quaternion::Euler(0, 90, 0));
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, -1, 2), Vector3(100, 50, -7)}) {
    ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p);
    // A child's local position is a point in its parent's space, so the parent's TransformPoint
    // must give the child's world position.
    ExpectNear(a->TransformPoint(b->localPosition()), b->position());
  }
}

TEST_F(CoreTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
  auto* root = GameObject::Create("Root")->transform();
  std::vector<Transform*> kids;
  for (const char* n : {"a", "b", "c"}) {
    kids.push_back(GameObject::Create(n)->transform());
    kids.back()->SetParent(root);
  }
  // Moving c from 2 to 0 shifts a to 1 and b to 2; the two keep their order.
  kids[2]->SetSiblingIndex(0);
  std::vector<std::string> names;
  for (Transform* t : root->children()) names.push_back(t->name());
  EXPECT_THAT(names, ElementsAre("c", "a", "b"));
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
  EXPECT_EQ(root->Find("b"), kids[1]);
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  auto* inactive = GameObject::Create("Inactive");
  inactive->SetActive(false);
  auto* go = GameObject::Create("Go");
  CoreTest_AddRecorder(go);
  // Drops the callbacks from adding the recorder, so that only those of the two moves are left.
  Journal().clear();
  go->transform()->SetParent(inactive->transform());
  go->transform()->SetParent(nullptr);
  EXPECT_THAT(Journal(), ElementsAre("Go.R:OnDisable", "Go.R:OnEnable"));
  EXPECT_THAT(SceneManager::GetActiveScene().GetRootGameObjects(), ElementsAre(inactive, go));
}

TEST_F(CoreTest, ParentingToOwnDescendantIsRefused) {
  auto* a = GameObject::Create("A")->transform();
  auto* b = GameObject::Create("B")->transform();
  b->SetParent(a);
  LogCapture log;
  // Taking b as parent would close a loop, since b is already under a. The call leaves a without a
  // parent and logs one error instead of throwing.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(CoreTest, ComponentLookupsFollowHierarchyOrderWithInactiveOnRequest) {
  struct Marker : Behaviour {};
  auto* root = GameObject::Create("Root");
  auto* first = GameObject::Create("First");
  first->transform()->SetParent(root->transform());
  auto* hidden = GameObject::Create("Hidden");
  hidden->transform()->SetParent(first->transform());
  hidden->SetActive(false);
  auto* second = GameObject::Create("Second");
  second->transform()->SetParent(root->transform());
  // The markers are added in a different order from the hierarchy's, so the results below show
  // that lookups walk the tree: a parent before its children, and First's whole branch before
  // Second.
  auto* m1 = first->AddComponent<Marker>();
  auto* mh = hidden->AddComponent<Marker>();
  auto* m2 = second->AddComponent<Marker>();
  auto* own = root->AddComponent<Marker>();
  // A disabled component is still found without the flag; only an inactive object hides its
  // components from the lookups.
  m2->setEnabled(false);

  EXPECT_THAT(root->GetComponentsInChildren<Marker>(), ElementsAre(own, m1, m2));
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(true), ElementsAre(own, m1, mh, m2));
  EXPECT_EQ(first->GetComponentInChildren<Marker>(), m1);
  // The search starts at the object itself, and Hidden is inactive, so its own marker counts only
  // on request.
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), mh);
  EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), mh);
  // Without the flag the inactive start is passed over, and the search goes up to First.
  EXPECT_EQ(hidden->GetComponentInParent<Marker>(), m1);
  EXPECT_THAT(FindObjectsOfType<Marker>(), ElementsAre(own, m1, m2));
  EXPECT_THAT(FindObjectsOfType<Marker>(true), ElementsAre(own, m1, mh, m2));
}

}  // namespace
}  // namespace enginetest
