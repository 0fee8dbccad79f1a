#pragma once
// A resizable array of bits over 32-bit words, bit i in word i / 32 at position i % 32 (least
// significant first). The store always holds ceil(length / 32) words and the bits above the
// length in the last word stay clear, which the word-wise helpers rely on.
#include <cstdint>
#include <vector>

namespace Solvane::Helpers {

class BitArray {
 public:
  BitArray() = default;
  // All bits clear.
  explicit BitArray(int length);

  int Length() const { return length_; }
  // Growing appends clear bits, shrinking drops bits at the end.
  void SetLength(int length);

  // Throw std::out_of_range outside 0 .. Length() - 1.
  bool Get(int index) const;
  void Set(int index, bool value);

  std::vector<int32_t>& Words() { return words_; }
  const std::vector<int32_t>& Words() const { return words_; }

 private:
  void CheckIndex(int index) const;

  int length_ = 0;
  std::vector<int32_t> words_;
};

}  // namespace Solvane::Helpers
