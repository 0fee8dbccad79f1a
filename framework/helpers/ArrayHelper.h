#pragma once
// A caller's vector used as a growable array: its size is the array's length (a capacity with
// the Reserve family, the slots in use with the Exact family). Growth keeps the elements in
// place and fills new slots with default values; nothing shrinks. An empty vector stands for
// a missing array.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/math/Random.h"

namespace Solvane::Helpers {

class ArrayHelper {
 public:
  template <class T>
  static int Count(const std::vector<T>& array) {
    return static_cast<int>(array.size());
  }

  template <class T>
  static void ReserveExact(std::vector<T>& array, int capacity) {
    if (Count(array) < capacity) array.resize(static_cast<size_t>(capacity));
  }
  // Grows by half again at least, so repeated growth stays cheap.
  template <class T>
  static void Reserve(std::vector<T>& array, int capacity) {
    const int64_t count = Count(array);
    if (count < capacity) array.resize(static_cast<size_t>(std::max<int64_t>(capacity, count * 3 / 2)));
  }

  // The reference stays valid until a later growth replaces the storage.
  template <class T>
  static T& GetValueRefOrReserve(std::vector<T>& array, int index) {
    Reserve(array, NextCapacity(index));
    return Slot(array, index);
  }
  template <class T>
  static T& GetValueRefOrReserveExact(std::vector<T>& array, int index) {
    ReserveExact(array, NextCapacity(index));
    return Slot(array, index);
  }

  template <class T>
  static bool TryGetValue(const std::vector<T>& array, int offset, T& value) {
    return TryGetValue(array, offset, Count(array), value);
  }
  template <class T>
  static bool TryGetValue(const std::vector<T>& array, int offset, int count, T& value) {
    if (offset >= 0 && offset < count && offset < Count(array)) {
      value = array[static_cast<size_t>(offset)];
      return true;
    }
    value = T{};
    return false;
  }

  // Shifts the later elements one place forward; the length stays, so the last element then
  // fills the last two slots.
  template <class T>
  static void RemoveAt(std::vector<T>& array, int index) {
    if (index < 0 || index >= Count(array)) throw std::out_of_range("Index is out of range.");
    if constexpr (std::is_copy_assignable_v<T>)
      std::copy(array.begin() + index + 1, array.end(), array.begin() + index);
    else
      std::move(array.begin() + index + 1, array.end(), array.begin() + index);
  }

  // Replaces the first equal element, else appends one slot.
  template <class T>
  static void AddUpdateOrReserveExact(std::vector<T>& array, const T& value) {
    auto found = std::find(array.begin(), array.end(), value);
    if (found != array.end()) {
      *found = value;
      return;
    }
    ReserveExact(array, Count(array) + 1);
    array.back() = value;
  }

  // One element by a uniform index; throws std::logic_error for an empty array.
  template <class T>
  static T Random(const std::vector<T>& array) {
    if (array.empty()) throw std::logic_error("Cannot select a random element from a null or empty array.");
    return array[static_cast<size_t>(engine::Random::Range(0, Count(array)))];
  }

 private:
  // index + 1 without overflow; a negative index asks for no growth.
  static int NextCapacity(int index) {
    return index < 0 ? 0 : static_cast<int>(std::min<int64_t>(int64_t{index} + 1, INT32_MAX));
  }

  template <class T>
  static T& Slot(std::vector<T>& array, int index) {
    if (index < 0 || index >= Count(array)) throw std::out_of_range("ArrayHelper: index outside the array");
    return array[static_cast<size_t>(index)];
  }
};

}  // namespace Solvane::Helpers
