/*
 * Tests event channels and the components built on them. A channel keeps an ordered list of
 * listeners, each identified by target and method; Raise logs the count and the targets and passes
 * the value to the listeners in turn. The receivers append each call to a shared list, while a log
 * capture collects the messages, so delivery and logging are checked separately. The listener
 * component registers its entries when enabled and removes them when disabled or destroyed. The
 * emitter picks a channel by index, and the key trigger picks a callback list by string.
 */
#include "framework/core/GameEventSO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/GameEventEmitter.h"
#include "framework/core/GameEventFloatSO.h"
#include "framework/core/GameEventIntSO.h"
#include "framework/core/GameEventListener.h"
#include "framework/core/KeyEventTrigger.h"

namespace coretest {
namespace {

using Solvane::GameEventFloatSO;
using Solvane::GameEventIntSO;
using Solvane::GameEventSO;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Static, so it carries over between tests; GameEventTest::SetUp empties it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A component whose methods designers bind and code registers.
class Receiver : public engine::Behaviour {
 public:
  void OnInt(int v) { Calls().push_back(name() + ".OnInt(" + std::to_string(v) + ")"); }
  void OnFloat(float v) { Calls().push_back(name() + ".OnFloat(" + fmt::format("{}", v) + ")"); }
  void OnPing() { Calls().push_back(name() + ".OnPing"); }
  void Fail(int) { throw std::runtime_error("listener failed"); }
};

// Only OnPing is bound by name, through AddPersistent, so only it needs registering. The other
// methods are passed as member pointers.
ENGINE_REGISTER_TYPE(Receiver, engine::Behaviour, METHOD(OnPing))

std::vector<std::string> Messages(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& entry : log.Entries()) out.push_back(entry.message);
  return out;
}

class GameEventTest : public CoreTest {
 protected:
  // The base SetUp resets the static state first, so the channel and both receivers are created in
  // the fresh engine.
  void SetUp() override {
    CoreTest::SetUp();
    Calls().clear();
    simple_ = MakeAsset<GameEventSO>("OnWin");
    a_ = engine::GameObject::Create("A")->AddComponent<Receiver>();
    b_ = engine::GameObject::Create("B")->AddComponent<Receiver>();
  }
  std::shared_ptr<GameEventSO> simple_;
  Receiver* a_ = nullptr;
  Receiver* b_ = nullptr;
};

TEST_F(GameEventTest, RaiseWithoutListenersLogsTheCountAndTheWarning) {
  engine::LogCapture log;
  simple_->Raise();
  EXPECT_THAT(Messages(log), ElementsAre("[GameEvent] Event 'OnWin' triggered. Listeners registered: 0.",
                                         "[GameEvent] Event triggered, but no one is listening!"));
  EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].context, simple_.get());
}

TEST_F(GameEventTest, RaiseLogsEachListenerThenCallsThemInRegistrationOrder) {
  auto channel = MakeAsset<GameEventIntSO>("Score");
  // B goes first although A was created first, so the expected order can only come from
  // registration.
  channel->RegisterListener({b_, &Receiver::OnInt, "OnInt"});
  channel->RegisterListener({a_, &Receiver::OnInt, "OnInt"});
  // Capture starts after the registrations because those write messages of their own, which would
  // break the exact list below.
  engine::LogCapture log;

  channel->Raise(7);

  EXPECT_THAT(Messages(log), ElementsAre("[GameEvent] Event 'Score' triggered. Listeners registered: 2.",
                                         "[GameEvent] Event triggered for: B (Receiver)",
                                         "[GameEvent] Event triggered for: A (Receiver)"));
  EXPECT_THAT(Calls(), ElementsAre("B.OnInt(7)", "A.OnInt(7)"));
}

TEST_F(GameEventTest, RegistrationIsByIdentityAndEveryMisuseIsLoggedNotThrown) {
  auto channel = MakeAsset<GameEventFloatSO>("Speed");
  engine::LogCapture log;

  channel->RegisterListener({a_, &Receiver::OnFloat, "OnFloat"});
  // The same target and method again is refused with a message. Had it been added, the single
  // successful removal below would leave a count of 1 instead of 0.
  channel->RegisterListener({a_, &Receiver::OnFloat, "OnFloat"});
  channel->RegisterListener(nullptr);
  // The method name is left out, and the listener is still found: the name is only a label for the
  // log and no part of the identity. That is why the expected message ends with an empty method.
  channel->UnregisterListener({a_, &Receiver::OnFloat});
  channel->UnregisterListener({a_, &Receiver::OnFloat});
  channel->UnregisterListener(nullptr);

  EXPECT_THAT(Messages(log),
              ElementsAre("[GameEvent] Listener registered at the event 'Speed'. Target: A (Receiver), Method: OnFloat",
                          "[GameEvent] Listener is already registered to the event 'Speed'.",
                          "[GameEvent] Attempt to register a null listener on the event 'Speed'.",
                          "[GameEvent] Listener unregistered from event 'Speed'. Target: A (Receiver), Method: ",
                          "[GameEvent] Attempting to unregister a listener that is not registered with the event 'Speed'.",
                          "[GameEvent] Attempt to unregister a null listener from the event 'Speed'."));
  EXPECT_EQ(channel->OnRaised.Count(), 0u);
}

TEST_F(GameEventTest, SimpleChannelDeliversZeroAndWrapsParameterlessListenersWithTheirIdentity) {
  // An int listener on the channel without a value receives 0.
  simple_->RegisterListener({a_, &Receiver::OnInt, "OnInt"});
  simple_->RegisterListener(GameEventSO::SimpleListener(b_, &Receiver::OnPing, "OnPing"));
  engine::LogCapture log;
  // A newly built wrapper for the same target and method counts as the one already registered.
  // Without that, the removal below, which builds yet another wrapper, would not find its
  // listener.
  simple_->RegisterListener(GameEventSO::SimpleListener(b_, &Receiver::OnPing, "OnPing"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameEvent] Listener is already registered to the event 'OnWin'."));

  simple_->Raise();
  simple_->UnregisterListener(GameEventSO::SimpleListener(b_, &Receiver::OnPing));
  simple_->Raise();

  // The first raise reaches both in order; after B is removed the second reaches only A.
  EXPECT_THAT(Calls(), ElementsAre("A.OnInt(0)", "B.OnPing", "A.OnInt(0)"));
}

TEST_F(GameEventTest, AFailingListenerStopsTheRaiseAndReachesTheCaller) {
  auto channel = MakeAsset<GameEventIntSO>("Hit");
  channel->RegisterListener({a_, &Receiver::Fail});
  channel->RegisterListener({b_, &Receiver::OnInt});
  // The exception leaves Raise at the first listener, so b_, registered after it, is not called.
  EXPECT_THROW(channel->Raise(1), std::runtime_error);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(GameEventTest, PlainAddThroughOnRaisedSkipsTestsAndLogs) {
  auto channel = MakeAsset<GameEventIntSO>("Plain");
  engine::LogCapture log;
  // Adding directly to OnRaised bypasses RegisterListener, so the duplicate is accepted without a
  // message and a raise calls the method twice.
  channel->OnRaised += {a_, &Receiver::OnInt};
  channel->OnRaised += {a_, &Receiver::OnInt};
  EXPECT_THAT(log.Entries(), IsEmpty());
  channel->Raise(2);
  EXPECT_THAT(Calls(), ElementsAre("A.OnInt(2)", "A.OnInt(2)"));
}

class ListenerTest : public GameEventTest {
 protected:
  // Each entry, including one with a null channel, calls OnPing on a_. The object is activated
  // only after the list is filled, because enabling is what registers the entries.
  Solvane::GameEventListener* MakeListener(std::vector<GameEventSO*> channels) {
    auto* go = engine::GameObject::Create("Listener");
    go->SetActive(false);
    auto* listener = go->AddComponent<Solvane::GameEventListener>();
    for (GameEventSO* channel : channels) {
      Solvane::GameEventEventListenerEntry entry;
      entry.eventToListen = channel;
      entry.onEventRaised.AddPersistent(a_, "OnPing");
      listener->eventListeners.push_back(std::move(entry));
    }
    go->SetActive(true);
    return listener;
  }
};

TEST_F(ListenerTest, ReEnabledListenerHoldsOneRegistrationPerChannelAndSkipsEmptyEntries) {
  auto other = MakeAsset<GameEventSO>("OnLose");
  // The null entry sits between two real ones, so the count of 1 on the last channel shows that it
  // is skipped and does not end the registration.
  auto* listener = MakeListener({simple_.get(), nullptr, other.get()});
  listener->setEnabled(false);
  EXPECT_EQ(simple_->OnRaised.Count(), 0u);
  // Turning the component off and on again must bring the count back to 1, not 2.
  listener->setEnabled(true);

  EXPECT_EQ(simple_->OnRaised.Count(), 1u);
  EXPECT_EQ(other->OnRaised.Count(), 1u);
  simple_->Raise();
  EXPECT_THAT(Calls(), ElementsAre("A.OnPing"));
}

// Entries added while the listener is enabled move the list's storage; disabling still finds
// and removes what the enable registered, so a raise reaches no disabled listener.
TEST_F(ListenerTest, AListThatGrowsWhileEnabledIsStillUnregisteredByTheDisable) {
  auto other = MakeAsset<GameEventSO>("OnLose");
  auto* listener = MakeListener({simple_.get()});
  // The list started with one entry, so 64 more force it to reallocate and move that registered
  // entry. The new ones are not registered, since no enable has run since they were added.
  for (int i = 0; i < 64; ++i) {
    Solvane::GameEventEventListenerEntry entry;
    entry.eventToListen = other.get();
    entry.onEventRaised.AddPersistent(b_, "OnPing");
    listener->eventListeners.push_back(std::move(entry));
  }
  engine::LogCapture log;
  listener->setEnabled(false);

  // Disabling must remove what the last enable registered, not what the list holds now; trying to
  // unregister the 64 added entries would log a warning for each.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "no 'not registered' warning";
  EXPECT_EQ(simple_->OnRaised.Count(), 0u);
  simple_->Raise();
  EXPECT_THAT(Calls(), IsEmpty());

  // The next enable registers every entry once, the added ones included.
  listener->setEnabled(true);
  EXPECT_EQ(simple_->OnRaised.Count(), 1u);
  // All 64 entries share a channel, a target and a method, yet each counts: the identity belongs
  // to the entry, so they are not rejected as duplicates.
  EXPECT_EQ(other->OnRaised.Count(), 64u);
  simple_->Raise();
  EXPECT_THAT(Calls(), ElementsAre("A.OnPing"));

  // Destroyed while registered, and with its list grown again: nothing of it stays listed.
  for (int i = 0; i < 64; ++i) listener->eventListeners.push_back(listener->eventListeners[0]);
  // Destruction has to undo the 1 and 64 registrations of the last enable, although the list now
  // holds 129 entries in storage that may have moved.
  engine::Object::DestroyImmediate(listener->gameObject());
  EXPECT_EQ(simple_->OnRaised.Count(), 0u);
  EXPECT_EQ(other->OnRaised.Count(), 0u);
  other->Raise();
  // The list was not cleared, so this is the one call from the earlier raise; raising the other
  // channel added none.
  EXPECT_THAT(Calls(), ElementsAre("A.OnPing"));
}

TEST_F(ListenerTest, DestroyedListenerLeavesItsChannelsWithoutCallsIntoIt) {
  auto* listener = MakeListener({simple_.get()});
  engine::Object::DestroyImmediate(listener->gameObject());
  EXPECT_EQ(simple_->OnRaised.Count(), 0u);
  simple_->Raise();
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(GameEventTest, EmitterRaisesOnlyValidEntriesAndIsSilentOtherwise) {
  simple_->RegisterListener(GameEventSO::SimpleListener(a_, &Receiver::OnPing));
  auto* emitter = engine::GameObject::Create("Emitter")->AddComponent<Solvane::GameEventEmitter>();
  emitter->eventToRaises = {simple_.get(), nullptr};
  engine::LogCapture log;

  // With two slots, -1 and 2 lie outside the range and 1 holds null. None of the three may log or
  // throw.
  for (int index : {-1, 1, 2}) emitter->RaiseEvent(index);
  // Checked before the valid index is used, because a successful raise writes log entries itself.
  EXPECT_THAT(log.Entries(), IsEmpty());
  emitter->RaiseEvent(0);
  EXPECT_THAT(Calls(), ElementsAre("A.OnPing"));
}

TEST_F(GameEventTest, KeyTriggerRunsListsByKeyAndLogsAbsentKeysAsErrors) {
  auto* trigger = engine::GameObject::Create("Door")->AddComponent<Solvane::KeyEventTrigger>();
  engine::CallbackList open;
  open.AddPersistent(b_, "OnPing");
  trigger->Set("open", open);
  // A key that exists with no callbacks is a valid entry, so raising it stays silent, unlike an
  // absent key.
  trigger->Set("empty", engine::CallbackList());
  engine::LogCapture log;

  trigger->RaiseEvent("open");
  trigger->RaiseEvent("empty");
  EXPECT_THAT(log.Entries(), IsEmpty());
  trigger->RaiseEvent("close");
  // Looking up an absent key returns null and logs the same kind of error as RaiseEvent, which
  // makes the second of the two expected messages. Looking up the existing "open" adds none.
  EXPECT_EQ((*trigger)["lock"], nullptr);
  ASSERT_NE((*trigger)["open"], nullptr);

  EXPECT_THAT(Calls(), ElementsAre("B.OnPing"));
  EXPECT_THAT(Messages(log), ElementsAre("KeyEventTrigger: No event found for key 'close' in 'Door'",
                                         "KeyEventTrigger: No event found for key 'lock' in 'Door'"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(log.Entries()[0].context, trigger);
}

}  // namespace
}  // namespace coretest
