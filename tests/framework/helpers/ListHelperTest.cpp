/*
 * Checks helpers that view, grow and resize a std::vector in place. Views share the storage of the
 * vector, negative indexes and sizes throw without changing it, and growth fills the gap with
 * defaults or a given value.
 */
#include "framework/helpers/ListHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Solvane::Helpers::ListHelper;
using ::testing::ElementsAre;

TEST(ListHelperTest, ViewsWriteThroughToTheListStorage) {
  std::vector<int> list = {1, 2, 3};
  // Spare capacity must not leak into the view, whose size has to be 3 and not 10.
  list.reserve(10);
  auto view = ListHelper::AsSpan(list);
  ASSERT_EQ(view.size(), 3u);
  view[1] = 20;
  EXPECT_THAT(list, ElementsAre(1, 20, 3));
  EXPECT_EQ(ListHelper::AsReadOnlySpan(list).data(), list.data());
  // The cast selects the pointer overload; a null list gives an empty view.
  EXPECT_TRUE(ListHelper::AsSpan(static_cast<std::vector<int>*>(nullptr)).empty());
  EXPECT_TRUE(ListHelper::AsReadOnlySpan(static_cast<const std::vector<int>*>(nullptr)).empty());
}

TEST(ListHelperTest, GetValueRefOrAddDefaultFillsUpToTheIndex) {
  std::vector<std::string> list = {"a", "b"};
  bool exists = true;
  // Index 4 grows the list from 2 to 5 elements, and the assignment goes through the returned
  // reference into the last one.
  ListHelper::GetValueRefOrAddDefault(list, 4, exists) = "e";
  EXPECT_FALSE(exists);
  EXPECT_THAT(list, ElementsAre("a", "b", "", "", "e"));

  ListHelper::GetValueRefOrAddDefault(list, 1, exists) = "B";
  EXPECT_TRUE(exists);
  EXPECT_THAT(list, ElementsAre("a", "B", "", "", "e"));

  EXPECT_THROW(ListHelper::GetValueRefOrAddDefault(list, -1, exists), std::out_of_range);
  // Still true from the previous call, so the throwing call left the flag alone.
  EXPECT_TRUE(exists);
  EXPECT_EQ(list.size(), 5u);
}

TEST(ListHelperTest, ResizeCutsOrFills) {
  std::vector<char> list = {'a', 'b', 'c'};
  ListHelper::Resize(list, 1, 'x');
  EXPECT_THAT(list, ElementsAre('a'));
  ListHelper::Resize(list, 3, 'x');
  EXPECT_THAT(list, ElementsAre('a', 'x', 'x'));
  ListHelper::Resize(list, 3, 'y');
  EXPECT_THAT(list, ElementsAre('a', 'x', 'x'));
  EXPECT_THROW(ListHelper::Resize(list, -1, 'z'), std::out_of_range);
  EXPECT_EQ(list.size(), 3u);
}

TEST(ListHelperTest, ResizeWithoutAFillValueSharesOneNewObject) {
  struct Item {
    int value = 1;
  };
  std::vector<std::shared_ptr<Item>> list = {std::make_shared<Item>()};
  ListHelper::Resize(list, 3);
  ASSERT_EQ(list.size(), 3u);
  ASSERT_NE(list[1], nullptr);
  // Both new slots point to one object, so a change made through list[1] is visible through
  // list[2].
  EXPECT_EQ(list[1], list[2]);
  EXPECT_NE(list[0], list[1]);

  std::vector<int> numbers = {4};
  ListHelper::Resize(numbers, 2);
  EXPECT_THAT(numbers, ElementsAre(4, 0));
}

}  // namespace
