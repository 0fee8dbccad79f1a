#pragma once
// Masks over BitArray, worked on word by word: building from a predicate, growing on demand,
// the k-th set bit, set-bit counts, subtraction and the all/any tests.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "framework/helpers/BitArray.h"

namespace Solvane::Helpers {

class BitArrayHelper {
 public:
  template <class T>
  static BitArray CreateMask(const std::vector<T>& array,
                             const std::type_identity_t<std::function<bool(const T&)>>& predicate) {
    BitArray mask(static_cast<int>(array.size()));
    for (size_t i = 0; i < array.size(); ++i) mask.Set(static_cast<int>(i), predicate(array[i]));
    return mask;
  }

  // The bit array's own store, not a copy.
  static std::vector<int32_t>& GetArray(BitArray& bitArray) { return bitArray.Words(); }

  // Grow to max(index + 1, 2 * length) when the index is beyond the end.
  static void SetOrReserve(BitArray& array, int index, bool value);
  static bool GetOrReserve(BitArray& array, int index);
  // Grow to exactly index + 1.
  static void SetOrReserveExact(BitArray& array, int index, bool value);
  static bool GetOrReserveExact(BitArray& array, int index);

  // Index of the k-th set bit (kth 0 is the lowest), or -1.
  static int BitIndex(const BitArray& bitArray, int kth);
  static int BitIndex(int32_t int32, int kth);

  // Throws std::out_of_range for a bit array of length 0.
  static int PopCount(const BitArray& mask);
  static int PopCount(int32_t c);

  // Clears in `bitArray` the bits set in `other`; throws std::out_of_range when `other` has
  // fewer words (the words before the missing one are already changed).
  static BitArray& Difference(BitArray& bitArray, const BitArray& other);

  // AllTrue throws std::out_of_range for a bit array of length 0.
  static bool AllTrue(const BitArray& mask);
  static bool AnyTrue(const BitArray& mask);
  static bool AllFalse(const BitArray& mask);
  static bool AnyFalse(const BitArray& mask);
};

}  // namespace Solvane::Helpers
