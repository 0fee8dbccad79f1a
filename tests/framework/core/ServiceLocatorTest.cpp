/*
 * Checks a static table that maps a run-time type to one service instance. Registering adds an
 * entry and refuses a second one for the same type, lookups throw when nothing is held, and
 * removal goes by type alone. Raw pointers are merely referenced, while a shared pointer is kept
 * alive by its entry. Component services enter themselves when they wake and leave when destroyed,
 * so for them the table follows the life of the game object.
 */
#include "framework/core/ServiceLocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/ServiceBase.h"

namespace coretest {
namespace {

using Solvane::ServiceLocator;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

struct Audio {
  // The virtual destructor makes the type polymorphic. Without it, the run-time type could not be
  // found through an Audio pointer.
  virtual ~Audio() = default;
};
struct LoudAudio : Audio {};

class ScoreService : public Solvane::ServiceBase {};

using ServiceLocatorTest = CoreTest;

TEST_F(ServiceLocatorTest, ServicesAreFoundOnlyUnderTheirOwnRunTimeType) {
  LoudAudio loud;
  Audio* asBase = &loud;
  // The pointer's static type is Audio, but the entry is filed under LoudAudio, so asking for the
  // base type below finds nothing.
  ServiceLocator::Register(asBase);

  EXPECT_EQ(ServiceLocator::Get<LoudAudio>(), &loud);
  EXPECT_THAT([] { ServiceLocator::Get<Audio>(); },
              ThrowsMessage<std::runtime_error>("Service coretest::(anonymous namespace)::Audio not found."));
}

TEST_F(ServiceLocatorTest, SecondRegistrationOfATypeFailsAndKeepsTheFirst) {
  LoudAudio first;
  LoudAudio second;
  ServiceLocator::Register(&first);

  EXPECT_THAT([&] { ServiceLocator::Register(&second); },
              ThrowsMessage<std::runtime_error>("Service coretest::(anonymous namespace)::LoudAudio already registered."));
  EXPECT_EQ(ServiceLocator::Get<LoudAudio>(), &first);
}

TEST_F(ServiceLocatorTest, UnregisterRemovesWhateverHoldsTheTypeAndIgnoresAbsentTypes) {
  LoudAudio held;
  LoudAudio other;
  Audio plain;
  EXPECT_NO_THROW(ServiceLocator::Unregister(&plain));
  ServiceLocator::Register(&held);
  // `other` was never registered. It still removes `held`, because the argument supplies just the
  // type and the instance is not compared.
  ServiceLocator::Unregister(&other);
  EXPECT_THROW(ServiceLocator::Get<LoudAudio>(), std::runtime_error);
}

TEST_F(ServiceLocatorTest, ClearForgetsEveryService) {
  LoudAudio loud;
  Audio plain;
  ServiceLocator::Register(&loud);
  // Audio and its derived LoudAudio hold separate entries, so both fit in the table together.
  ServiceLocator::Register(&plain);
  ServiceLocator::Clear();
  EXPECT_THROW(ServiceLocator::Get<LoudAudio>(), std::runtime_error);
  EXPECT_THROW(ServiceLocator::Get<Audio>(), std::runtime_error);
}

TEST_F(ServiceLocatorTest, SharedServiceIsKeptAliveUntilUnregistered) {
  auto service = std::make_shared<LoudAudio>();
  std::weak_ptr<LoudAudio> watch = service;
  ServiceLocator::Register(service);
  // Gives up the test's own ownership, leaving the locator's copy as the one thing that keeps the
  // service alive.
  service.reset();
  EXPECT_FALSE(watch.expired());
  // Get returns a raw pointer, which is enough here because removal goes by type. Dropping the
  // entry releases the last owner.
  ServiceLocator::Unregister(ServiceLocator::Get<LoudAudio>());
  EXPECT_TRUE(watch.expired());
}

TEST_F(ServiceLocatorTest, ComponentServiceLivesWithItsObjectAndADuplicateFailsInItsWake) {
  // The object is active, so the component wakes inside AddComponent and is registered by the time
  // the call returns.
  auto* first = engine::GameObject::Create("First")->AddComponent<ScoreService>();
  engine::LogCapture log;
  // The failed registration throws in the wake but does not reach this caller. It is logged, and
  // the component exists all the same.
  auto* second = engine::GameObject::Create("Second")->AddComponent<ScoreService>();

  EXPECT_TRUE(log.ContainsSubstring("Service coretest::(anonymous namespace)::ScoreService already registered."));
  EXPECT_EQ(ServiceLocator::Get<ScoreService>(), first);

  // The duplicate's destruction removes the entry, which belonged to the first.
  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_THROW(ServiceLocator::Get<ScoreService>(), std::runtime_error);
}

TEST_F(ServiceLocatorTest, DestroyedComponentServiceUnregistersItself) {
  auto* service = engine::GameObject::Create("Score")->AddComponent<ScoreService>();
  ASSERT_EQ(ServiceLocator::Get<ScoreService>(), service);
  // Destroy is deferred, so the entry is checked after the step that carries it out.
  engine::Object::Destroy(service->gameObject());
  engine::Engine::Step();
  EXPECT_THROW(ServiceLocator::Get<ScoreService>(), std::runtime_error);
}

// The framework's core services enter their own resets; one call clears them all.
TEST_F(ServiceLocatorTest, TheSharedResetReachesEveryCoreService) {
  LoudAudio loud;
  ServiceLocator::Register(&loud);
  // Makes sure the entry was there, as the check after the reset would otherwise pass on an empty
  // table.
  ASSERT_EQ(ServiceLocator::Get<LoudAudio>(), &loud);
  testsupport::ResetStatics();
  EXPECT_THROW(ServiceLocator::Get<LoudAudio>(), std::runtime_error);
  // A service absent from these names would not be reached by the shared reset, and its state
  // would leak from one test into the next.
  const std::vector<std::string> names = engine::StaticState::Names();
  for (const char* service : {"ServiceLocator", "Wallet", "LabelRegistry", "SaveService", "EncryptedPrefsService"})
    EXPECT_NE(std::find(names.begin(), names.end(), service), names.end()) << service;
}

}  // namespace
}  // namespace coretest
