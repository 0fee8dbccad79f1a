/*
 * Checks keyed searches, shuffling and span views over vectors, linked lists and arrays. A search
 * returns whether the sequence had an element and hands the result back through an output
 * argument, which an empty sequence resets to a default. The single searches update that argument
 * as they go, while the combined one fills its pair at the end, a difference that shows when a
 * selector throws. Shuffle returns a new vector, whereas TryGetSpan gives a window onto the
 * caller's own storage.
 */
#include "framework/helpers/EnumerableExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace enumerableextensiontest {
namespace {

using Solvane::Helpers::EnumerableExtension;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The position records where an entry stood in its sequence, so that entries with equal scores can
// be told apart.
struct Entry {
  std::string name;
  int score = 0;
  int position = 0;
};

// Positive when a is the smaller, which turns the natural order round. The subtraction suits only
// keys whose difference fits in an int.
int ReversedOrder(const int& a, const int& b) { return b - a; }

TEST(EnumerableExtensionTest, MaxAndMinKeepTheEarliestOfEqualKeys) {
  const std::vector<Entry> entries{{"a", 3, 0}, {"b", 5, 1}, {"c", 5, 2}};
  Entry max;
  ASSERT_TRUE(EnumerableExtension::TryGetMaxBy(entries, [](const Entry& e) { return e.score; }, max));
  // Entries b and c tie at 5. Only a strictly greater key replaces the current best, so b stays.
  EXPECT_EQ(max.name, "b");

  const std::vector<Entry> low{{"x", 4, 0}, {"y", 1, 1}, {"z", 1, 2}};
  Entry min;
  ASSERT_TRUE(EnumerableExtension::TryGetMinBy(low, [](const Entry& e) { return e.score; }, min));
  EXPECT_EQ(min.position, 1);
}

TEST(EnumerableExtensionTest, AComparerDecidesTheOrder) {
  const std::list<int> values{4, 9, 2, 7};
  int max = 0;
  // Under this comparer 2 ranks above 9, since 9 - 2 is positive; the search itself still looks
  // for the greatest.
  ASSERT_TRUE(EnumerableExtension::TryGetMaxBy(values, [](int v) { return v; }, max, ReversedOrder));
  EXPECT_EQ(max, 2) << "a reversed comparer makes the max search find the smallest key";
  int min = 0;
  ASSERT_TRUE(EnumerableExtension::TryGetMinBy(values, [](int v) { return v; }, min, ReversedOrder));
  EXPECT_EQ(min, 9);
}

TEST(EnumerableExtensionTest, MinMaxFindsBothEndsInOnePass) {
  const std::vector<Entry> entries{{"a", 3, 0}, {"b", 1, 1}, {"c", 4, 2}, {"d", 1, 3}, {"e", 5, 4}};
  std::pair<Entry, Entry> minMax;
  ASSERT_TRUE(EnumerableExtension::TryGetMinMaxBy(entries, [](const Entry& e) { return e.score; }, minMax));
  // Entries b and d tie at the low end, and the earlier one wins here too.
  EXPECT_EQ(minMax.first.position, 1);
  EXPECT_EQ(minMax.second.name, "e");

  int calls = 0;
  std::pair<int, int> single;
  // One element serves as both minimum and maximum. Its key is computed twice, which matters for a
  // selector that is costly or has side effects.
  ASSERT_TRUE(EnumerableExtension::TryGetMinMaxBy(std::vector<int>{8}, [&](int v) { ++calls; return v; }, single));
  EXPECT_EQ(single, std::make_pair(8, 8));
  EXPECT_EQ(calls, 2) << "the first element is keyed for each end";
}

TEST(EnumerableExtensionTest, EmptySequencesGiveDefaultsWithoutCallingTheSelector) {
  int calls = 0;
  auto key = [&](const std::string& s) {
    ++calls;
    return s.size();
  };
  const std::vector<std::string> none;
  // Stale contents prove that a failed search overwrites its output instead of leaving it.
  std::string max = "stale";
  std::string min = "stale";
  std::pair<std::string, std::string> minMax{"stale", "stale"};
  EXPECT_FALSE(EnumerableExtension::TryGetMaxBy(none, key, max));
  EXPECT_FALSE(EnumerableExtension::TryGetMinBy(none, key, min));
  EXPECT_FALSE(EnumerableExtension::TryGetMinMaxBy(none, key, minMax));
  EXPECT_EQ(max, "");
  EXPECT_EQ(min, "");
  EXPECT_EQ(minMax, std::make_pair(std::string(), std::string()));
  EXPECT_EQ(calls, 0);
}

TEST(EnumerableExtensionTest, AFailingSelectorLeavesTheSearchWhereItGot) {
  auto failsOnThree = [](int v) {
    if (v == 3) throw std::runtime_error("bad key");
    return v;
  };
  const std::vector<int> values{1, 5, 3, 9};
  int max = 0;
  EXPECT_THROW(EnumerableExtension::TryGetMaxBy(values, failsOnThree, max), std::runtime_error);
  // Keys 1 and 5 were accepted before 3 threw, and 9 was never reached. After an exception the
  // output holds the best so far, not the maximum.
  EXPECT_EQ(max, 5);
  // No element is -1, so a pair still holding it has not been written.
  std::pair<int, int> minMax{-1, -1};
  EXPECT_THROW(EnumerableExtension::TryGetMinMaxBy(values, failsOnThree, minMax), std::runtime_error);
  EXPECT_EQ(minMax, std::make_pair(-1, -1)) << "the pair is written only at the end";
}

TEST(EnumerableExtensionTest, ShuffleCopiesAndLeavesTheSourceInOrder) {
  EXPECT_THAT(EnumerableExtension::Shuffle(std::vector<int>{}), IsEmpty());
  EXPECT_THAT(EnumerableExtension::Shuffle(std::list<int>{4}), ElementsAre(4));
  const std::list<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  bool reordered = false;
  // A fair shuffle of eight elements returns the original order once in 40,320 tries, so a single
  // unchanged result proves nothing. The loop stops at the first changed order and fails only if
  // 20 in a row match the source.
  for (int i = 0; i < 20 && !reordered; ++i) {
    std::vector<int> shuffled = EnumerableExtension::Shuffle(source);
    EXPECT_THAT(shuffled, UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    reordered = shuffled != std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
  }
  EXPECT_TRUE(reordered);
  EXPECT_THAT(source, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

// Has a vector's storage but not its exact type, which is enough for TryGetSpan to refuse it.
struct DerivedList : std::vector<int> {};

TEST(EnumerableExtensionTest, TryGetSpanViewsArraysAndVectorsOnly) {
  int array[4] = {1, 2, 3, 4};
  std::span<int> span;
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(array, span));
  EXPECT_EQ(span.size(), 4u);
  span[0] = 10;
  EXPECT_EQ(array[0], 10) << "a view, not a copy";

  std::vector<int> list{1, 2, 3};
  // Spare capacity makes the two numbers differ: three elements in room for at least eight.
  list.reserve(8);
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(list, span));
  EXPECT_EQ(span.size(), 3u) << "the count, not the capacity";
  span[2] = 30;
  EXPECT_EQ(list[2], 30);

  DerivedList derived;
  derived.push_back(1);
  // The span still views list here, so finding it empty afterwards shows that the refusal cleared
  // it.
  EXPECT_FALSE(EnumerableExtension::TryGetSpan(derived, span));
  EXPECT_TRUE(span.empty());
  std::list<int> linked{1, 2};
  // Filled again, so that the next refusal has something to clear.
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(list, span));
  EXPECT_FALSE(EnumerableExtension::TryGetSpan(linked, span));
  EXPECT_TRUE(span.empty()) << "a refused sequence leaves an empty view";
}

// Every form of a list has its view: const, moved from, read-only over a mutable list.
TEST(EnumerableExtensionTest, TryGetSpanViewsEveryFormOfAContiguousList) {
  const std::vector<int> fixed{1, 2, 3};
  std::span<const int> view;
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(fixed, view));
  // Equal data pointers show that the view covers the vector's own elements.
  EXPECT_EQ(view.data(), fixed.data());
  EXPECT_EQ(view.size(), 3u);

  std::vector<int> list{4, 5};
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(list, view)) << "a read-only view of a mutable list";
  EXPECT_EQ(view.data(), list.data());
  std::span<int> writable;
  // std::move is only a cast, and list keeps its elements. The view is valid only while list lives
  // and keeps its buffer, so a true temporary would leave it dangling.
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(std::move(list), writable)) << "an rvalue list";
  EXPECT_EQ(writable.data(), list.data()) << "moving into the call moves nothing out of the list";
  EXPECT_EQ(writable.size(), 2u);

  const std::array<int, 2> array{6, 7};
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(array, view));
  EXPECT_EQ(view[1], 7);
  const int plain[3] = {8, 9, 10};
  ASSERT_TRUE(EnumerableExtension::TryGetSpan(plain, view));
  EXPECT_EQ(view.size(), 3u);

  const std::vector<bool> bits{true, false};
  std::span<const bool> bitView;
  EXPECT_FALSE(EnumerableExtension::TryGetSpan(bits, bitView)) << "vector<bool> keeps no elements to view";
  const DerivedList derived;
  EXPECT_FALSE(EnumerableExtension::TryGetSpan(derived, view));
  EXPECT_TRUE(view.empty());
}

}  // namespace
}  // namespace enumerableextensiontest
