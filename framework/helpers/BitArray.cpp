/*
 * Implements the bit store: the constructor and later resizes both go through SetLength, while Get
 * and Set check the index before splitting it into word and bit.
 */
#include "framework/helpers/BitArray.h"

#include <stdexcept>
#include <string>

namespace Solvane::Helpers {

namespace {

// Rounds up to whole words: 0 gives 0, 32 gives 1, 33 gives 2. Adding in size_t avoids int
// overflow near INT_MAX.
size_t WordCount(int length) { return (static_cast<size_t>(length) + 31) / 32; }

}  // namespace

BitArray::BitArray(int length) { SetLength(length); }

void BitArray::SetLength(int length) {
  if (length < 0) throw std::out_of_range("BitArray: length " + std::to_string(length) + " is negative");
  words_.resize(WordCount(length), 0);
  length_ = length;
  const int spare = length % 32;
  // Without this a shrink followed by a growth would bring old bits back. Length 40 gives spare 8
  // and keeps 0xFF. Length 0 must skip it, since back() needs a word.
  if (spare != 0) {
    const uint32_t keep = (uint32_t{1} << spare) - 1;
    words_.back() = static_cast<int32_t>(static_cast<uint32_t>(words_.back()) & keep);
  }
}

void BitArray::CheckIndex(int index) const {
  if (index < 0 || index >= length_)
    throw std::out_of_range("BitArray: index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(length_ - 1));
}

bool BitArray::Get(int index) const {
  CheckIndex(index);
  return (static_cast<uint32_t>(words_[static_cast<size_t>(index / 32)]) >> (index % 32)) & 1u;
}

void BitArray::Set(int index, bool value) {
  CheckIndex(index);
  auto& word = words_[static_cast<size_t>(index / 32)];
  const uint32_t bit = uint32_t{1} << (index % 32);
  const auto bits = static_cast<uint32_t>(word);
  word = static_cast<int32_t>(value ? bits | bit : bits & ~bit);
}

}  // namespace Solvane::Helpers
