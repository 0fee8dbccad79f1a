#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  EXPECT_THAT(out, ElementsAre("a1", "b1", "a1", "a2", "b2"));
}

TEST(EventTest, RemovalIsByTargetAndMethodSoRemoveThenAddKeepsOneSubscription) {
  std::vector<std::string> out;
  Event<int> event;
  Listener a{&out, "a"}, b{&out, "b"};
  event.Add(&b, &Listener::OnValue);
  for (int i = 0; i < 3; ++i) {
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
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

}  // namespace
