/*
 * Works on the words behind BitArray for counting, searching, subtracting and testing, and grows
 * the array for the OrReserve calls. The tests and the count treat the last word apart from the
 * leading ones, because only that word can hold spare bits above the length. SpareMask marks those
 * bits: the "all" tests OR it in, the count masks it out.
 */
#include "framework/helpers/BitArrayHelper.h"

#include <algorithm>
#include <stdexcept>

namespace Solvane::Helpers {

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

// The bits at and above the length in the last word, which count as set for the "all" tests.
uint32_t SpareMask(int length) {
  // Length 40 uses 8 bits of the last word, so the mask is 0xFFFFFF00. A multiple of 32 has no
  // spare bits and gives 0.
  const int used = length % 32;
  return used == 0 ? 0u : ~((uint32_t{1} << used) - 1);
}

uint32_t LastWord(const BitArray& mask) {
  const auto& words = mask.Words();
  if (words.empty()) throw std::out_of_range("BitArrayHelper: the bit array has no words (length 0)");
  return static_cast<uint32_t>(words.back());
}

bool LeadingWordsAllOnes(const BitArray& mask) {
  const auto& words = mask.Words();
  // Stops before the last word, which the callers compare themselves; with no words or one word
  // the result is true.
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (static_cast<uint32_t>(words[i]) != kAllOnes) return false;
  return true;
}

// From length 40, index 40 grows to 80 and index 100 to 101.
int Grown(const BitArray& array, int index) { return std::max(index + 1, array.Length() * 2); }

}  // namespace

void BitArrayHelper::SetOrReserve(BitArray& array, int index, bool value) {
  // A negative index skips the growth and makes Set throw.
  if (index >= array.Length()) array.SetLength(Grown(array, index));
  array.Set(index, value);
}

void BitArrayHelper::SetOrReserveExact(BitArray& array, int index, bool value) {
  if (index >= array.Length()) array.SetLength(index + 1);
  array.Set(index, value);
}

bool BitArrayHelper::GetOrReserve(BitArray& array, int index) {
  if (index < array.Length()) return array.Get(index);
  array.SetLength(Grown(array, index));
  // Growth appends clear bits, so the answer is known without a read.
  return false;
}

bool BitArrayHelper::GetOrReserveExact(BitArray& array, int index) {
  if (index < array.Length()) return array.Get(index);
  array.SetLength(index + 1);
  return false;
}

int BitArrayHelper::BitIndex(const BitArray& bitArray, int kth) {
  // The unsigned cast turns a negative kth into a huge value, so one comparison rejects both ends.
  if (static_cast<uint32_t>(kth) >= static_cast<uint32_t>(bitArray.Length())) return -1;
  const auto& words = bitArray.Words();
  if (words.size() == 1) return BitIndex(words[0], kth);
  int count = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const int inWord = PopCount(words[i]);
    // With kth counted from 0, equality means the bit lies in a later word: 3 set bits here and
    // kth 3 make the inner search return -1, and the loop goes on with kth - count = 0.
    if (count + inWord >= kth) {
      const int found = BitIndex(words[i], kth - count);
      if (found >= 0) return static_cast<int>(32 * i) + found;
    }
    count += inWord;
  }
  return -1;
}

int BitArrayHelper::BitIndex(int32_t int32, int kth) {
  const auto bits = static_cast<uint32_t>(int32);
  int count = 0;
  for (int position = 0; position < 32; ++position) {
    if (!((bits >> position) & 1u)) continue;
    if (count == kth) return position;
    ++count;
  }
  return -1;
}

int BitArrayHelper::PopCount(int32_t c) {
  auto v = static_cast<uint32_t>(c);
  // Sums bits in parallel, first in pairs, then in fours, then in bytes; the multiplication adds
  // the four byte sums into the top byte. 0xFF becomes 0xAA, 0x44, then 0x08, giving 8.
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  v = (v + (v >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((v * 0x01010101u) >> 24);
}

int BitArrayHelper::PopCount(const BitArray& mask) {
  const uint32_t last = LastWord(mask) & ~SpareMask(mask.Length());
  const auto& words = mask.Words();
  int count = PopCount(static_cast<int32_t>(last));
  for (size_t i = 0; i + 1 < words.size(); ++i) count += PopCount(words[i]);
  return count;
}

BitArray& BitArrayHelper::Difference(BitArray& bitArray, const BitArray& other) {
  auto& words = bitArray.Words();
  const auto& subtract = other.Words();
  for (size_t i = 0; i < words.size(); ++i) {
    // Clearing bits cannot set a spare one, so the last word keeps its rule. Extra words in
    // `other` are ignored.
    words[i] = static_cast<int32_t>(static_cast<uint32_t>(words[i]) & ~static_cast<uint32_t>(subtract.at(i)));
  }
  return bitArray;
}

bool BitArrayHelper::AllTrue(const BitArray& mask) {
  // Read before the leading words are tested, so that length 0 throws instead of passing as all
  // true.
  const uint32_t last = LastWord(mask);
  if (!LeadingWordsAllOnes(mask)) return false;
  return (last | SpareMask(mask.Length())) == kAllOnes;
}

bool BitArrayHelper::AnyTrue(const BitArray& mask) {
  const auto& words = mask.Words();
  return std::any_of(words.begin(), words.end(), [](int32_t w) { return w != 0; });
}

bool BitArrayHelper::AllFalse(const BitArray& mask) { return !AnyTrue(mask); }

bool BitArrayHelper::AnyFalse(const BitArray& mask) {
  // Length 0 has no false bit; returning here also keeps LastWord from throwing.
  if (mask.Words().empty()) return false;
  if (!LeadingWordsAllOnes(mask)) return true;
  return (LastWord(mask) | SpareMask(mask.Length())) != kAllOnes;
}

}  // namespace Solvane::Helpers
