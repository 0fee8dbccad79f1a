/*
 * Exercises the array helpers on plain vectors, whose size stands for the slots that exist,
 * whether in use or not. Growing therefore adds zeroed or empty elements, and removing leaves the
 * size alone. Bad indexes are reported in two ways: the slot references and RemoveAt throw
 * std::out_of_range, while TryGetValue returns false and writes a default value.
 */
#include "framework/helpers/ArrayHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace {

using Solvane::Helpers::ArrayHelper;
using ::testing::ElementsAre;

// The new length is the larger of the request and one and a half times the old length. Asking 10
// for 11 gives 10 + 5 = 15, and asking it for 20 gives 20. For 1 the half rounds down to nothing,
// so the request of 2 decides. A request at or below the length changes nothing.
TEST(ArrayHelperTest, ReserveGrowsByHalfAgainOrToTheAskedCapacity) {
  struct Case {
    int length, capacity, expected;
  };
  const Case cases[] = {{0, 4, 4}, {10, 11, 15}, {10, 20, 20}, {1, 2, 2}, {10, 10, 10}, {10, 3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " reserved to " << c.capacity);
    // Filled with 7 so that old elements can be told from the zeros in new slots.
    std::vector<int> array(static_cast<size_t>(c.length), 7);
    const int* before = array.data();
    ArrayHelper::Reserve(array, c.capacity);
    EXPECT_EQ(ArrayHelper::Count(array), c.expected);
    if (c.expected == c.length && c.length > 0) {
      EXPECT_EQ(array.data(), before);  // untouched
    }
    for (int i = c.length; i < c.expected; ++i) EXPECT_EQ(array[static_cast<size_t>(i)], 0);
    for (int i = 0; i < c.length; ++i) EXPECT_EQ(array[static_cast<size_t>(i)], 7);
  }
}

TEST(ArrayHelperTest, SlotReferencesGrowTheArrayAndWriteIntoIt) {
  std::vector<std::string> array;
  ArrayHelper::GetValueRefOrReserve(array, 0) = "a";
  EXPECT_EQ(array.size(), 1u);
  // Half again of one slot is still one, so the six slots that index 5 needs set the size.
  ArrayHelper::GetValueRefOrReserve(array, 5) = "f";
  EXPECT_EQ(array.size(), 6u);
  EXPECT_EQ(array[0], "a");
  EXPECT_EQ(array[5], "f");

  std::vector<int> exact(4);
  ArrayHelper::GetValueRefOrReserveExact(exact, 9) = 3;
  EXPECT_EQ(exact.size(), 10u);
  EXPECT_EQ(exact[9], 3);

  EXPECT_THROW(ArrayHelper::GetValueRefOrReserve(exact, -1), std::out_of_range);
  EXPECT_THROW(ArrayHelper::GetValueRefOrReserveExact(exact, -4), std::out_of_range);
  // skip
  EXPECT_EQ(exact.size(), 10u);
}

TEST(ArrayHelperTest, TryGetValueFailsSoftlyOutsideTheSlots) {
  const std::vector<int> array = {1, 2, 3, 4};
  int value = 99;
  EXPECT_TRUE(ArrayHelper::TryGetValue(array, 3, value));
  EXPECT_EQ(value, 4);
  for (int offset : {-1, 4}) {
    // Set to 99 again before each call, so the 0 below can only come from the failed call.
    value = 99;
    EXPECT_FALSE(ArrayHelper::TryGetValue(array, offset, value)) << offset;
    EXPECT_EQ(value, 0);
  }
  // With four arguments the third is the number of slots in use, and an offset must lie below both
  // it and the real size. Offset 4 passes the count of 10 but not the four slots.
  EXPECT_FALSE(ArrayHelper::TryGetValue(array, 4, 10, value));
  EXPECT_FALSE(ArrayHelper::TryGetValue(array, 2, 2, value));  // beyond the slots in use
  EXPECT_TRUE(ArrayHelper::TryGetValue(array, 1, 2, value));
  EXPECT_FALSE(ArrayHelper::TryGetValue(std::vector<int>(), 0, value));
}

TEST(ArrayHelperTest, RemoveAtShiftsForwardAndKeepsTheLength) {
  std::vector<std::string> array = {"a", "b", "c", "d"};
  ArrayHelper::RemoveAt(array, 1);
  // The last slot keeps its old value after the shift, so "d" appears twice; the caller has to
  // track how many elements still count.
  EXPECT_THAT(array, ElementsAre("a", "c", "d", "d"));
  // Nothing follows the last index, so there is nothing to move and the array stays as it is.
  ArrayHelper::RemoveAt(array, 3);
  EXPECT_THAT(array, ElementsAre("a", "c", "d", "d"));
  for (int index : {4, -1}) {
    // Caught by hand, because the message is checked as well as the type.
    try {
      ArrayHelper::RemoveAt(array, index);
      ADD_FAILURE() << "no error for index " << index;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Index is out of range.");
    }
  }
}

TEST(ArrayHelperTest, AddUpdateOrReserveExactAppendsOnlyNewValues) {
  std::vector<int> array = {1, 2, 3};
  ArrayHelper::AddUpdateOrReserveExact(array, 2);
  EXPECT_THAT(array, ElementsAre(1, 2, 3));
  ArrayHelper::AddUpdateOrReserveExact(array, 4);
  EXPECT_THAT(array, ElementsAre(1, 2, 3, 4));
}

TEST(ArrayHelperTest, RandomPicksEveryElementAndRefusesAnEmptyArray) {
  engine::Random::InitState(7);
  EXPECT_EQ(ArrayHelper::Random(std::vector<int>{5}), 5);
  std::set<char> seen;
  // With an even pick, the chance that 200 draws miss one of three letters is negligible, and the
  // fixed seed makes each run draw alike.
  for (int i = 0; i < 200; ++i) seen.insert(ArrayHelper::Random(std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c'}));
  try {
    (void)ArrayHelper::Random(std::vector<int>());
    ADD_FAILURE() << "no error for an empty array";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Cannot select a random element from a null or empty array.");
  }
}

}  // namespace
