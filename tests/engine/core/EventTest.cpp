/*
 * Checks the rules an event keeps about order, removal, exceptions and handlers whose component
 * has died. The first tests raise local events at plain Listener targets and read the order from
 * the strings those write. The lifetime tests share one global event and one global log, which
 * their fixture empties after each test. Their components subscribe on being enabled and never
 * unsubscribe, so the event itself has to leave dead ones out.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
  void Other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

TEST(EventTest, HandlersRunInSubscriptionOrderOverASnapshot) {
  std::vector<std::string> out;
  Event<int> event;
  Listener a{&out, "a"}, b{&out, "b"};
  event.Add(&a, &Listener::OnValue);
  // b removes the later of a's two subscriptions while the event runs: it still runs in this
  // raise (snapshot), and only the earlier one runs in the next.
  event.Add(EventKey::Of(&b, &Listener::Other), [&](int v) {
    out.push_back("b" + std::to_string(v));
    event.Remove(&a, &Listener::OnValue);
  });
  event.Add(&a, &Listener::OnValue);
  event.Invoke(1);
  event.Invoke(2);
  // In the second raise a has already run when b removes its last subscription, so a2 still
  // appears.
  EXPECT_THAT(out, ElementsAre("a1", "b1", "a1", "a2", "b2"));
}

TEST(EventTest, RemovalIsByTargetAndMethodSoRemoveThenAddKeepsOneSubscription) {
  std::vector<std::string> out;
  Event<int> event;
  Listener a{&out, "a"}, b{&out, "b"};
  event.Add(&b, &Listener::OnValue);
  for (int i = 0; i < 3; ++i) {
    // The first round has nothing to remove, which must be harmless; later rounds take out the
    // subscription of the round before.
    event.Remove(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
  }
  event.Remove(&a, &Listener::Other);  // same target, other method: not subscribed, no effect
  event.Remove(&b, &Listener::Other);
  event.Invoke(7);
  EXPECT_THAT(out, ElementsAre("b7", "a7"));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RemoveTakesTheMostRecentDuplicateAndClearEmptiesEverything) {
  std::vector<std::string> out;
  Event<int> event;
  Listener a{&out, "a"}, b{&out, "b"};
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  // The list a, b, a becomes a, b. Removing the earliest instead would give b1 before a1.
  event.Remove(&a, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_THAT(out, ElementsAre("a1", "b1"));
  event.Clear();
  EXPECT_FALSE(event.HasSubscribers());
  event.Invoke(2);
  EXPECT_EQ(out.size(), 2u);
}

TEST(EventTest, HandlerExceptionPropagatesToTheRaiser) {
  Event<> event;
  int after = 0;
  event.Add(EventKey(), [] { throw std::runtime_error("handler failed"); });
  event.Add(EventKey::Of(&after, &Listener::OnValue), [&] { ++after; });
  // The exception leaves Invoke at once, so handlers further down the list do not run.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

// Components that subscribe when enabled and, on purpose, never unsubscribe; one of them
// through an interface that is not an engine type.
struct IHearing {
  virtual ~IHearing() = default;
  virtual void HearThrough(int v) = 0;
};

std::vector<std::string> heard;
Event<int> channel;

struct Subscriber : Behaviour, IHearing {
  bool viaInterface = false;
  void Hear(int v) { heard.push_back(name() + std::to_string(v)); }
  void HearThrough(int v) override { Hear(v); }

 protected:
  void OnEnable() override {
    if (viaInterface)
      channel.Add(static_cast<IHearing*>(this), &IHearing::HearThrough);
    else
      channel.Add(this, &Subscriber::Hear);
  }
};

class EventLifetimeTest : public enginetest::CoreTest {
 protected:
  void TearDown() override {
    // The event outlives the test, while a handler may point at a listener local to its body, so
    // it has to be emptied.
    channel.Clear();
    heard.clear();
    CoreTest::TearDown();
  }
  static Subscriber* Make(const std::string& name, bool viaInterface = false) {
    // OnEnable reads viaInterface, so waking must wait until the flag is set.
    WakeBatch batch;
    auto* s = GameObject::Create(name)->AddComponent<Subscriber>();
    s->viaInterface = viaInterface;
    return s;
  }
};

TEST_F(EventLifetimeTest, AHandlerOfADestroyedComponentIsNeverCalledAgainAndIsDropped) {
  std::vector<std::string> plain;
  Listener outsider{&plain, "o"};
  auto* a = Make("a");
  // Subscribed between a and b, since Make returns with its component already enabled: the order
  // is a, outsider, b, c.
  channel.Add(&outsider, &Listener::OnValue);
  auto* b = Make("b", true);
  auto* c = Make("c");
  Engine::Step();

  Object::Destroy(a->gameObject());
  Object::Destroy(b->gameObject());
  Engine::Step();  // destroyed at the end of the frame, freed by its sweep
  channel.Invoke(1);
  EXPECT_THAT(heard, ElementsAre("c1"));
  EXPECT_THAT(plain, ElementsAre("o1")) << "handlers of other targets keep their order";
  EXPECT_EQ(channel.Count(), 2u);

  channel.Remove(&outsider, &Listener::OnValue);
  channel.Remove(c, &Subscriber::Hear);
  channel.Add(c, &Subscriber::Hear);
  EXPECT_EQ(channel.Count(), 1u) << "remove-then-add keeps one subscription";
  Object::DestroyImmediate(c->gameObject());
  EXPECT_FALSE(channel.HasSubscribers()) << "an event with only dead handlers is not raised";
}

TEST_F(EventLifetimeTest, AComponentDestroyedByAnEarlierHandlerIsSkippedInTheSameRaise) {
  auto* first = Make("first");
  auto* victim = Make("victim");
  Engine::Step();
  // Drops what OnEnable subscribed, so the order can be set by hand: first, the destroyer, then
  // the victim.
  channel.Clear();
  channel.Add(first, &Subscriber::Hear);
  channel.Add(EventKey(), [victim](int) { Object::DestroyImmediate(victim->gameObject()); });
  channel.Add(victim, &Subscriber::Hear);
  // The victim is in the list when the raise begins but dead by its turn, so it must be checked
  // just before the call.
  channel.Invoke(2);
  EXPECT_THAT(heard, ElementsAre("first2"));
}

}  // namespace
