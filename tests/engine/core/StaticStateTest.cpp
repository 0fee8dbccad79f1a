/*
 * Checks that one ResetAll call clears the world and then runs the resets entered through
 * ENGINE_STATIC_RESET. The test's own service notes the number of living objects as it resets, so
 * the text it leaves in Ran() shows the order.
 */
#include "engine/core/StaticState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

// A service of this test program, entering its reset the way every service does.
struct CounterService {
  static inline int count = 0;
  static void ResetForTests() {
    count = 0;
    Ran().push_back("counter (objects alive: " + std::to_string(World::AllObjects().size()) + ")");
  }
};
ENGINE_STATIC_RESET(CounterService, &CounterService::ResetForTests)

TEST(StaticStateTest, OneCallResetsTheWorldFirstThenEveryServiceThatEnteredItself) {
  // Without a leftover object the count would be 0 even if the service were reset before the
  // world.
  GameObject::Create("Leftover");
  CounterService::count = 3;
  // Drops notes from resets that ran earlier in this program.
  Ran().clear();
  StaticState::ResetAll();
  EXPECT_EQ(CounterService::count, 0);
  EXPECT_THAT(Ran(), ElementsAre("counter (objects alive: 0)")) << "the world was reset before the services";

  const std::vector<std::string> names = StaticState::Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Engine");
  EXPECT_NE(std::find(names.begin(), names.end(), "CounterService"), names.end());
}

}  // namespace
}  // namespace engine
