/*
 * Invokes callback lists, both one read from the Sample scene and ones built in code, and reads
 * the outcome from the journal. Probe's methods append their name and argument there, so the
 * journal shows which calls ran, in what order and with what values. Entries that cannot run are
 * checked through the captured log instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace datatest {
namespace {

class CallbackListTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Sample"));
    panel = GameObject::Find("Panel")->GetComponent<Holder>();
    // Holders write to the journal when they wake during the scene load; clearing it leaves just
    // the callbacks for the tests to compare.
    Journal().clear();
  }
  // Points at a component owned by the loaded scene, found anew for each test.
  Holder* panel = nullptr;
};

TEST_F(CallbackListTest, EntriesFromAFileRunInOrderWithTheirArguments) {
  GameObject* banner = GameObject::Find("Banner");
  panel->onClick.Invoke();
  EXPECT_THAT(Journal(), ElementsAre("Ping", "SetNumber:3", "SetWord:hi", "SetFlag:true", "SetRatio:0.250000",
                                     "SetMood:5", "SetHolder:Panel",
                                     "Ping"));  // an object's id as target: its component with the method
  EXPECT_FALSE(banner->activeSelf()) << "GameObject.SetActive(false)";
}

TEST_F(CallbackListTest, ADestroyedTargetIsLoggedAndSkipped) {
  Object::DestroyImmediate(GameObject::Find("Banner"));
  LogCapture log;
  panel->onClick.Invoke();
  // The same eight entries as in the ordering test: SetActive writes nothing to the journal, so
  // skipping it does not change the count.
  EXPECT_EQ(Journal().size(), 8u) << "the other entries still run";
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "CallbackList: the target of 'SetActive' is missing or destroyed; the call is skipped"));
}

TEST_F(CallbackListTest, AnExceptionFromACallbackPropagatesAndStopsTheList) {
  auto* probe = GameObject::Find("Button")->GetComponent<Probe>();
  CallbackList list;
  list.AddPersistent(Ref<Object>(probe), "Ping");
  list.AddPersistent(Ref<Object>(probe), "Boom");
  list.AddPersistent(Ref<Object>(probe), "Ping");
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  EXPECT_THAT(Journal(), ElementsAre("Ping"));
}

TEST_F(CallbackListTest, EntriesAddedInCodeAreCheckedWhenInvoked) {
  auto* probe = GameObject::Find("Button")->GetComponent<Probe>();
  CallbackList list;
  list.AddPersistent(Ref<Object>(probe), "Pong");
  // A string argument is not converted, even when it spells a number; this entry is logged and
  // skipped, and the next one still runs.
  list.AddPersistent(Ref<Object>(probe), "SetNumber", CallbackArgument::String("3"));
  list.AddPersistent(Ref<Object>(probe), "SetNumber", CallbackArgument::Int(4));
  int id = list.AddListener([] { Journal().push_back("listener"); });
  list.AddListener([] { Journal().push_back("second listener"); });
  // Removal goes by the id that AddListener returned, and leaves the other listener in place.
  list.RemoveListener(id);
  LogCapture log;
  list.Invoke();
  EXPECT_THAT(Journal(), ElementsAre("SetNumber:4", "second listener"));
  EXPECT_TRUE(log.ContainsSubstring("Probe 'Button' has no method 'Pong'"));
  EXPECT_TRUE(log.ContainsSubstring("'SetNumber' takes an int, the entry gives a string"));
}

}  // namespace
}  // namespace datatest
