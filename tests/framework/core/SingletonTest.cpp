/*
 * Compares three base classes that give a component type one static instance slot. With Singleton
 * the first wake keeps the slot and the object of a later one is destroyed at the end of the
 * frame. With StaticInstance the latest wake takes the slot and both objects live on.
 * PersistentSingleton adds survival across scene loads to the first behaviour. Probe types record
 * their wakes in one shared list, and tests step the engine to let deferred destruction happen
 * before they look.
 */
#include "framework/core/Singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/core/PersistentSingleton.h"
#include "framework/core/StaticInstance.h"
#include "support/Statics.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One list for all probe types, in wake order. It outlives a test, so SetUp has to clear it.
std::vector<std::string>& Woken() {
  static std::vector<std::string> woken;
  return woken;
}

// Each test uses its own types, so every slot starts empty even when tests share a process.
template <class Self, template <class> class Base>
class Probe : public Base<Self> {
 protected:
  // The base call decides about the slot and may already have marked the object for destruction.
  // It returns normally either way, so the name is recorded for duplicates too.
  void Awake() override {
    Base<Self>::Awake();
    Woken().push_back(this->gameObject()->name());
  }
};

template <class T>
T* Spawn(const std::string& name) {
  // The new object is active, so the component wakes within this call and the slot is settled
  // before the pointer is returned.
  return engine::GameObject::Create(name)->AddComponent<T>();
}

class InstanceAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    Woken().clear();
    // A scene without objects. Loading it is how a test unloads whatever the current scene holds.
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene) {});
  }
  void TearDown() override { testsupport::ResetStatics(); }
};

struct FirstWins : Probe<FirstWins, Solvane::Singleton> {};

TEST_F(InstanceAccessTest, DuplicateSingletonRemovesItsObjectAtTheEndOfTheFrame) {
  engine::LogCapture log;
  auto* first = Spawn<FirstWins>("First");
  auto* duplicate = Spawn<FirstWins>("Duplicate");
  // A Ref compares equal to null once its object is destroyed, whereas the raw pointer would
  // dangle after the step.
  engine::Ref<engine::GameObject> duplicateObject = duplicate->gameObject();

  EXPECT_TRUE(FirstWins::Instance() == first);
  // Destruction is merely queued at this point, so the duplicate's object is still there until the
  // frame ends.
  EXPECT_TRUE(duplicateObject != nullptr);
  engine::Engine::Step();

  EXPECT_TRUE(duplicateObject == nullptr);
  EXPECT_TRUE(FirstWins::Instance() == first);
  // The duplicate's own wake code after the base call still ran.
  EXPECT_THAT(Woken(), ElementsAre("First", "Duplicate"));
  // Removing a duplicate is silent, without a warning or an error.
  EXPECT_THAT(log.Entries(), IsEmpty());
}

// No test may spawn this type, or its slot would no longer show the state before any wake.
struct NeverWoken : Probe<NeverWoken, Solvane::Singleton> {};

TEST_F(InstanceAccessTest, InstanceBeforeAnyWakeIsNullAndCreatesNothing) {
  EXPECT_FALSE(NeverWoken::Instance().IsSet());
  EXPECT_TRUE(engine::FindObjectsOfType<NeverWoken>(true).empty());
}

struct SceneManagerProbe : Probe<SceneManagerProbe, Solvane::Singleton> {};

TEST_F(InstanceAccessTest, StaleInstanceAfterSceneUnloadIsReplacedByTheNextWake) {
  // The callback runs on every load, so each load of the scene spawns a new manager.
  engine::SceneManager::RegisterScene("Gameplay", [](engine::Scene) { Spawn<SceneManagerProbe>("Manager"); });
  engine::SceneManager::LoadSceneImmediate("Gameplay");
  engine::Ref<SceneManagerProbe> old = SceneManagerProbe::Instance();

  engine::SceneManager::LoadSceneImmediate("Empty");
  EXPECT_TRUE(SceneManagerProbe::Instance() == nullptr);
  // The slot still holds a reference, though its object is gone: it equals null and yet counts as
  // set. The next wake must therefore test for null and not for IsSet(), or the new manager would
  // be taken for a duplicate.
  EXPECT_TRUE(SceneManagerProbe::Instance().IsSet());

  engine::LogCapture log;
  engine::SceneManager::LoadSceneImmediate("Gameplay");
  // Lets any queued destruction run. That the instance is still there afterwards shows it was not
  // treated as a duplicate.
  engine::Engine::Step();
  EXPECT_TRUE(SceneManagerProbe::Instance() != nullptr);
  EXPECT_FALSE(SceneManagerProbe::Instance().SameAs(old));
  EXPECT_THAT(log.Entries(), IsEmpty());
}

struct LastWins : Probe<LastWins, Solvane::StaticInstance> {
  // Hands the base's slot to the test, which compares it directly.
  static engine::Ref<LastWins> Slot() { return _instance(); }
};

TEST_F(InstanceAccessTest, StaticInstanceSlotBelongsToTheLatestWake) {
  Spawn<LastWins>("First");
  auto* second = Spawn<LastWins>("Second");
  // Destruction would happen in this step, so finding two objects afterwards shows that the
  // earlier one was left alone.
  engine::Engine::Step();
  EXPECT_TRUE(LastWins::Slot() == second);
  EXPECT_EQ(engine::FindObjectsOfType<LastWins>().size(), 2u);
}

struct Kept : Probe<Kept, Solvane::PersistentSingleton> {};

TEST_F(InstanceAccessTest, PersistentSingletonSurvivesLoadsAndItsDuplicateIsMarkedButStillDestroyed) {
  auto* first = Spawn<Kept>("First");
  auto* duplicate = Spawn<Kept>("Duplicate");
  engine::Ref<engine::GameObject> duplicateObject = duplicate->gameObject();
  // The duplicate is moved to the persistent scene as well, so no scene load would ever remove it.
  // It goes only because its destruction was queued.
  EXPECT_EQ(duplicate->gameObject()->scene(), engine::SceneManager::DontDestroyOnLoadScene());

  engine::Engine::Step();
  // Loaded twice, so the survivor has to last through more than a single change of scene.
  engine::SceneManager::LoadSceneImmediate("Empty");
  engine::SceneManager::LoadSceneImmediate("Empty");

  EXPECT_TRUE(duplicateObject == nullptr);
  EXPECT_TRUE(Kept::Instance() == first);
  EXPECT_EQ(first->gameObject()->scene(), engine::SceneManager::DontDestroyOnLoadScene());
}

struct Quitting : Probe<Quitting, Solvane::Singleton> {};
struct QuittingSlot : Probe<QuittingSlot, Solvane::StaticInstance> {
  static engine::Ref<QuittingSlot> Slot() { return _instance(); }
};

TEST_F(InstanceAccessTest, ApplicationQuitEmptiesTheSlotAndDestroysEveryInstancesObject) {
  engine::Ref<engine::GameObject> holder = Spawn<Quitting>("Holder")->gameObject();
  // The earlier one no longer holds its slot, and goes all the same.
  engine::Ref<engine::GameObject> earlier = Spawn<QuittingSlot>("Earlier")->gameObject();
  // Takes the slot from the earlier one. Quitting must still destroy both objects, so each
  // instance has to handle the quit itself, whether or not it holds the slot.
  engine::Ref<engine::GameObject> later = Spawn<QuittingSlot>("Later")->gameObject();

  // The slots are empty as soon as this returns, while the objects last until the next step.
  engine::World::ApplicationQuit();
  EXPECT_FALSE(Quitting::Instance().IsSet());
  EXPECT_FALSE(QuittingSlot::Slot().IsSet());
  engine::Engine::Step();

  EXPECT_TRUE(holder == nullptr);
  EXPECT_TRUE(earlier == nullptr);
  EXPECT_TRUE(later == nullptr);
}

}  // namespace
}  // namespace coretest
