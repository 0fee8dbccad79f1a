/*
 * Checks the helpers that find or add a component and those that turn references to destroyed
 * objects into plain missing ones. Statics are reset before and after each test, so objects
 * created in one don't reach the next.
 */
#include "framework/helpers/GameObjectHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Statics.h"

namespace {

using Solvane::Helpers::GameObjectHelper;

class GameObjectHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetStatics(); }
  void TearDown() override { testsupport::ResetStatics(); }
};

TEST_F(GameObjectHelperTest, GetOrAddComponentAddsAtMostOne) {
  auto* go = engine::GameObject::Create("Sprite");
  auto* first = GameObjectHelper::GetOrAddComponent<engine::SpriteRenderer>(go);
  auto* again = GameObjectHelper::GetOrAddComponent<engine::SpriteRenderer>(go);
  // Asking through a component acts on the object that owns it, so the same renderer comes back.
  auto* viaComponent = GameObjectHelper::GetOrAddComponent<engine::SpriteRenderer>(go->transform());
  EXPECT_EQ(first, again);
  EXPECT_EQ(first, viaComponent);
  EXPECT_EQ(go->GetComponents<engine::SpriteRenderer>().size(), 1u);
}

TEST_F(GameObjectHelperTest, DestroyedObjectsBecomePlainMissingReferences) {
  auto* live = engine::GameObject::Create("Live");
  auto* dead = engine::GameObject::Create("Dead");
  engine::Ref<engine::GameObject> deadRef(dead);
  // A copy made before the destruction, used below to show that deadRef was not altered.
  const engine::Ref<engine::GameObject> original = deadRef;
  engine::Object::DestroyImmediate(dead);

  EXPECT_TRUE(GameObjectHelper::OrNull(engine::Ref<engine::GameObject>(live)).SameAs(live));
  // The reference still identifies the destroyed object; OrNull returns an unset one in its place.
  EXPECT_FALSE(GameObjectHelper::OrNull(deadRef).IsSet());
  EXPECT_EQ(GameObjectHelper::OrNull(live), live);

  engine::Ref<engine::GameObject> fallback(live);
  // Picks the first argument if its object is alive and otherwise the second. It only returns the
  // choice and assigns nothing.
  EXPECT_TRUE(GameObjectHelper::NullAssignment(deadRef, fallback).SameAs(live));
  EXPECT_TRUE(deadRef.SameAs(original));  // left holding the destroyed object
  EXPECT_TRUE(GameObjectHelper::NullAssignment(fallback, deadRef).SameAs(live));
}

}  // namespace
