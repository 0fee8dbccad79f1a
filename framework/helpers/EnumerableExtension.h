#pragma once
// Single-pass searches by key, a copying shuffle and the contiguous view behind a sequence.
// A sequence is anything with begin() and end(); comparers return <0, 0 or >0.
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/RandomSource.h"

namespace Solvane::Helpers {

class EnumerableExtension {
 public:
  template <class Seq>
  using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<Seq&>()))>;
  template <class TKey>
  using KeyComparer = std::function<int(const TKey&, const TKey&)>;

  template <class Seq>
  static std::vector<ElementOf<const Seq>> Shuffle(const Seq& source) {
    std::vector<ElementOf<const Seq>> list(std::begin(source), std::end(source));
    engine::RandomSource rng;
    auto n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = rng.Range(0, n);
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
      --n;
    }
    return list;
  }

  // Among equal keys the earliest element wins.
  template <class Seq, class Selector, class T, class TKey = std::invoke_result_t<Selector&, const T&>>
  static bool TryGetMaxBy(const Seq& source, Selector selector, T& max,
                          const std::type_identity_t<KeyComparer<TKey>>& comparer = {}) {
    return TryGetBestBy(source, selector, max, Compare(comparer), 1);
  }

  template <class Seq, class Selector, class T, class TKey = std::invoke_result_t<Selector&, const T&>>
  static bool TryGetMinBy(const Seq& source, Selector selector, T& min,
                          const std::type_identity_t<KeyComparer<TKey>>& comparer = {}) {
    return TryGetBestBy(source, selector, min, Compare(comparer), -1);
  }

  // (minimum, maximum); written only once the pass has finished.
  template <class Seq, class Selector, class T, class TKey = std::invoke_result_t<Selector&, const T&>>
  static bool TryGetMinMaxBy(const Seq& source, Selector selector, std::pair<T, T>& minMax,
                             const std::type_identity_t<KeyComparer<TKey>>& comparer = {}) {
    auto it = std::begin(source);
    const auto end = std::end(source);
    if (it == end) {
      minMax = std::pair<T, T>{};
      return false;
    }
    const KeyComparer<TKey> compare = Compare(comparer);
    T min = *it;
    T max = *it;
    TKey minKey = selector(min);
    TKey maxKey = selector(max);
    for (++it; it != end; ++it) {
      TKey key = selector(*it);
      if (compare(key, minKey) < 0) {
        min = *it;
        minKey = std::move(key);
      } else if (compare(key, maxKey) > 0) {
        max = *it;
        maxKey = std::move(key);
      }
    }
    minMax = std::pair<T, T>(std::move(min), std::move(max));
    return true;
  }

  // Views over the elements of a vector, a std::array or a built-in array, whatever its
  // constness or value category; not a copy, so a view of a temporary lasts as long as the
  // temporary. Any other sequence (a type derived from std::vector included) gives false and
  // an empty view. A writable view of a const list does not compile.
  template <class Seq, class T>
  static bool TryGetSpan(Seq&& source, std::span<T>& span) {
    using List = std::remove_cvref_t<Seq>;
    if constexpr (IsContiguousList<List>::value) {
      using Element = std::remove_reference_t<decltype(*std::data(source))>;
      static_assert(std::is_convertible_v<Element (*)[], T (*)[]>,
                    "TryGetSpan: the view's element type must be the list's (a const list gives std::span<const T>)");
      span = std::span<T>(std::data(source), std::size(source));
      return true;
    } else {
      span = std::span<T>();
      return false;
    }
  }

 private:
  template <class List>
  struct IsContiguousList : std::false_type {};
  template <class T, class Allocator>
  struct IsContiguousList<std::vector<T, Allocator>> : std::bool_constant<!std::is_same_v<T, bool>> {};
  template <class T, size_t N>
  struct IsContiguousList<std::array<T, N>> : std::true_type {};
  template <class T, size_t N>
  struct IsContiguousList<T[N]> : std::true_type {};

  template <class TKey>
  static KeyComparer<TKey> Compare(const KeyComparer<TKey>& comparer) {
    if (comparer) return comparer;
    return [](const TKey& a, const TKey& b) { return a < b ? -1 : (b < a ? 1 : 0); };
  }

  // `sign` 1 keeps the largest key, -1 the smallest.
  template <class Seq, class Selector, class T, class TKey>
  static bool TryGetBestBy(const Seq& source, Selector& selector, T& best, const KeyComparer<TKey>& compare,
                           int sign) {
    auto it = std::begin(source);
    const auto end = std::end(source);
    if (it == end) {
      best = T{};
      return false;
    }
    best = *it;
    TKey bestKey = selector(best);
    for (++it; it != end; ++it) {
      TKey key = selector(*it);
      const int order = compare(key, bestKey);
      if (sign > 0 ? order > 0 : order < 0) {
        best = *it;
        bestKey = std::move(key);
      }
    }
    return true;
  }
};

}  // namespace Solvane::Helpers
