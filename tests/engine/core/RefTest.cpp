/*
 * Checks what a Ref answers while its object is alive, after it is destroyed and after its memory
 * is freed. Comparing with null treats an empty handle and one to a destroyed object alike, IsSet
 * tells them apart, and type tests go on working in both later stages. Destroying and freeing are
 * separate steps, so the tests choose between DestroyImmediate, Engine::Step and World::Sweep to
 * reach the stage they need.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace enginetest {
namespace {

struct Base : Behaviour {};
struct Derived : Base {};

TEST_F(CoreTest, RefFollowsTheEngineNullRuleAndThePlainTest) {
  Ref<GameObject> never;
  EXPECT_TRUE(never == nullptr);
  EXPECT_FALSE(never.IsSet());

  auto* go = GameObject::Create("Go");
  // The handle is declared for Base but holds a Derived, so the type tests below must look at the
  // object and not at the handle's own type.
  Ref<Base> base = go->AddComponent<Derived>();
  Ref<GameObject> ref = go;
  EXPECT_TRUE(ref != nullptr);
  EXPECT_TRUE(base.Is<Derived>());
  EXPECT_TRUE(base.As<Derived>() != nullptr);

  Object::DestroyImmediate(go);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_TRUE(base == nullptr);
  EXPECT_TRUE(ref.IsSet());
  EXPECT_TRUE(base.Is<Derived>()) << "type tests still work on a destroyed object";
  EXPECT_TRUE(ref == Ref<GameObject>()) << "a destroyed object equals null";
  EXPECT_THROW(base->transform(), MissingReferenceException);
}

TEST_F(CoreTest, RefNeverReachesFreedMemory) {
  Ref<Base> ref;
  {
    auto* go = GameObject::Create("Go");
    ref = go->AddComponent<Derived>();
    Object::DestroyImmediate(go);
  }
  Engine::Step();  // the sweep frees the memory
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(ref.Peek(), nullptr);
  EXPECT_FALSE(ref.As<Derived>().IsSet());
}

TEST_F(CoreTest, LiveCountHoldsDestroyedObjectsUntilTheSweepFreesThem) {
  // Counts are compared with this start value, so objects that are already alive do not matter.
  const int64_t before = Object::LiveCount();
  auto* go = GameObject::Create("Go");
  go->AddComponent<Derived>();
  EXPECT_EQ(Object::LiveCount(), before + 3);  // the object, its transform, the component
  Object::Destroy(go);
  EXPECT_EQ(Object::LiveCount(), before + 3);
  Engine::Step();  // destroyed at the end of the frame, freed at the next sweep
  World::Sweep();
  EXPECT_EQ(Object::LiveCount(), before);
}

struct Leaf : Derived {};

// None of these types is known to a type registry: the answers come from the object itself.
TEST_F(CoreTest, TypeTestsAnswerForSweptObjectsOfEveryType) {
  auto* go = GameObject::Create("Go");
  Ref<Base> base = go->AddComponent<Derived>();
  // Widening the handle to Object leaves the object's type as it was, so Is<Derived> must still
  // hold after the sweep.
  Ref<Object> object = base;
  auto* other = GameObject::Create("Other");
  Ref<Object> leaf = other->AddComponent<Leaf>();
  Ref<Object> owner = go;
  Object::Destroy(go);
  Object::Destroy(other);
  // Two frames are needed: the first ends by destroying both objects, and the sweep in the second
  // frees them.
  Engine::StepFrames(2);
  ASSERT_EQ(object.Peek(), nullptr) << "the memory is gone";
  ASSERT_EQ(leaf.Peek(), nullptr);

  EXPECT_TRUE(object.Is<Derived>());
  EXPECT_TRUE(object.Is<Base>());
  EXPECT_TRUE(object.Is<Behaviour>());
  EXPECT_FALSE(object.Is<Leaf>());
  EXPECT_FALSE(object.Is<Transform>());
  EXPECT_FALSE(object.Is<GameObject>());
  EXPECT_TRUE(base.Is<Derived>());
  EXPECT_TRUE(leaf.Is<Derived>()) << "a base between the handle's type and the object's";
  EXPECT_TRUE(owner.Is<GameObject>());
  EXPECT_FALSE(owner.Is<Component>());
}

TEST_F(CoreTest, DestroyedComponentRaisesMissingReferenceForEngineWork) {
  auto* go = GameObject::Create("Go");
  auto* c = go->AddComponent<Base>();
  Object::DestroyImmediate(c);
  // The plain pointer may still be used here only because no sweep has run since the destroy; an
  // Engine::Step in between would free the component.
  EXPECT_THROW(c->gameObject(), MissingReferenceException);
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
}

}  // namespace
}  // namespace enginetest
