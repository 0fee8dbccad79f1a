// The lives service: what each operation stores and which events it raises, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/PlayerHealthSystem.h"
#include "support/Statics.h"

namespace playtest {
namespace {

using ::testing::ElementsAreArray;
using GameSystems::PlayerHealthSystem;

// Drives the static lives service through its operations and checks both what it stores and what
// it announces. SetUp clears the statics, then subscribes to the three events. The handlers append
// to one shared list, events_, so the order across different events is tested too. They capture
// the fixture, so TearDown resets the statics while the fixture is still alive.
class PlayerHealthSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    PlayerHealthSystem::OnHealthChanged.Add(engine::EventKey(), [this](int current, int max) {
      events_.push_back(fmt::format("changed {}/{}", current, max));
    });
    PlayerHealthSystem::OnPlayerDied.Add(engine::EventKey(), [this] { events_.push_back("died"); });
    PlayerHealthSystem::OnPlayerRevived.Add(engine::EventKey(), [this] { events_.push_back("revived"); });
  }
  void TearDown() override { testsupport::ResetStatics(); }

  std::vector<std::string> events_;
};

// The values expected once act has run. events is the complete list in order, so an empty one
// demands that nothing was raised.
struct HealthCase {
  const char* name;
  std::function<void()> act;
  int current;
  int max;
  bool dead;
  std::vector<std::string> events;
};

TEST_F(PlayerHealthSystemTest, OperationsFromAFreshProcess) {
  using P = PlayerHealthSystem;
  // In the reset case, raising the maximum to 5 leaves 3 lives (3/5), 4 damage stops at 0, and
  // Reset refills to 5 without a revived event.
  const std::vector<HealthCase> cases = {
      {"three hits", [] { P::TakeDamage(1); P::TakeDamage(1); P::TakeDamage(1); }, 0, 3, true,
       {"changed 2/3", "changed 1/3", "changed 0/3", "died"}},
      {"overkill clamps at 0", [] { P::TakeDamage(7); }, 0, 3, true, {"changed 0/3", "died"}},
      {"no damage for 0 or less", [] { P::TakeDamage(0); P::TakeDamage(-2); }, 3, 3, false, {}},
      {"dead takes no damage", [] { P::TakeDamage(3); P::TakeDamage(1); P::Heal(1); }, 0, 3, true,
       {"changed 0/3", "died"}},
      {"revive restores the maximum", [] { P::TakeDamage(3); P::Revive(); }, 3, 3, false,
       {"changed 0/3", "died", "revived", "changed 3/3"}},
      {"revive value is not limited", [] { P::TakeDamage(3); P::Revive(5); }, 5, 3, false,
       {"changed 0/3", "died", "revived", "changed 5/3"}},
      {"half a life heals nothing but reports", [] { P::TakeDamage(1); P::Heal(0.5f); }, 2, 3, false,
       {"changed 2/3", "changed 2/3"}},
      {"heal stops at the maximum", [] { P::TakeDamage(1); P::Heal(4); }, 3, 3, false,
       {"changed 2/3", "changed 3/3"}},
      {"maximum of at least 1", [] { P::SetMaxHealth(0); }, 1, 1, false, {"changed 1/1"}},
      {"reset keeps the maximum", [] { P::SetMaxHealth(5); P::TakeDamage(4); P::Reset(); }, 5, 5, false,
       {"changed 3/5", "changed 0/5", "died", "changed 5/5"}},
      {"huge values do not overflow", [] { P::Revive(2147483647); P::TakeDamage(2147483647); }, 0, 3, true,
       {"revived", "changed 2147483647/3", "changed 0/3", "died"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Initialize comes before the clear, so an event it raises is not counted against the case.
    // Each case starts from 3 lives, whatever the last one left.
    PlayerHealthSystem::Initialize(3);
    events_.clear();
    c.act();
    EXPECT_EQ(PlayerHealthSystem::CurrentHealth(), c.current);
    EXPECT_EQ(PlayerHealthSystem::MaxHealth(), c.max);
    EXPECT_EQ(PlayerHealthSystem::IsDead(), c.dead);
    EXPECT_THAT(events_, ElementsAreArray(c.events));
  }
}

TEST_F(PlayerHealthSystemTest, DiesOnceEvenWhenDieIsCalledAgain) {
  PlayerHealthSystem::TakeDamage(3);
  // The damage has already raised died, so this call must not add another.
  PlayerHealthSystem::Die();
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "died"), 1);
}

}  // namespace
}  // namespace playtest
