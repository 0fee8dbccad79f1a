/*
 * Covers BitArray, which packs its bits into 32-bit words, and the helper that counts, searches,
 * grows and subtracts such arrays. Bits and Pattern convert from and to strings with bit 0
 * leftmost, so expected results read as pictures of the mask. Many cases sit on a word border or
 * leave the last word partly used, since that is where whole-word arithmetic and the bit length
 * disagree. The growing calls and Difference change the array they are given.
 */
#include "framework/helpers/BitArrayHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/helpers/BitArray.h"

namespace bitarrayhelpertest {
namespace {

using Solvane::Helpers::BitArray;
using Solvane::Helpers::BitArrayHelper;

BitArray Bits(const std::string& pattern) {  // bit 0 first
  BitArray bits(static_cast<int>(pattern.size()));
  for (size_t i = 0; i < pattern.size(); ++i) bits.Set(static_cast<int>(i), pattern[i] == '1');
  return bits;
}

// The reverse of Bits. It reads through Get up to Length, so spare bits in the last word don't
// show.
std::string Pattern(const BitArray& bits) {
  std::string out;
  for (int i = 0; i < bits.Length(); ++i) out += bits.Get(i) ? '1' : '0';
  return out;
}

BitArray AllSet(int length) {
  BitArray bits(length);
  for (int i = 0; i < length; ++i) bits.Set(i, true);
  return bits;
}

TEST(BitArrayTest, KeepsOneWordPer32BitsAndClearsDroppedBits) {
  BitArray bits(33);
  EXPECT_EQ(bits.Words().size(), 2u);
  bits.Set(32, true);
  bits.Set(5, true);
  // Going from 33 to 6 bits drops the word that held bit 32 but keeps bit 5. When the length rises
  // to 40, the second word must come back as zeros.
  bits.SetLength(6);
  EXPECT_EQ(bits.Words().size(), 1u);
  bits.SetLength(40);
  EXPECT_FALSE(bits.Get(32)) << "a dropped bit comes back clear";
  EXPECT_TRUE(bits.Get(5));
  // Bit 5 now lies past the end but still inside word 0. Unless it is cleared here, a later growth
  // would bring it back, and whole-word counts would include it.
  bits.SetLength(5);
  EXPECT_EQ(bits.Words()[0], 0) << "spare bits of the last word are cleared";
  EXPECT_THROW(bits.Get(5), std::out_of_range);
  EXPECT_THROW(bits.Set(-1, true), std::out_of_range);
  EXPECT_THROW(bits.SetLength(-1), std::out_of_range);
}

TEST(BitArrayHelperTest, CreateMaskRunsThePredicateOncePerElementInOrder) {
  std::vector<int> seen;
  BitArray mask = BitArrayHelper::CreateMask<int>({3, 8, 5}, [&](const int& v) {
    seen.push_back(v);
    return v > 4;
  });
  EXPECT_EQ(Pattern(mask), "011");
  EXPECT_EQ(seen, (std::vector<int>{3, 8, 5}));
}

TEST(BitArrayHelperTest, CountsAndTestsRespectTheLength) {
  struct Case {
    std::string name;
    BitArray mask;
    int popCount;
    bool allTrue, anyTrue, allFalse, anyFalse;
  };
  // Bit 31 is the sign bit of its word, so this mask differs from a full one only in the sign.
  BitArray bit31Clear = AllSet(32);
  bit31Clear.Set(31, false);
  // Bit 40 is bit 8 of the second word; the first word is all zeros, so a search that stops there
  // would miss it.
  BitArray onlyBit40(64);
  onlyBit40.Set(40, true);
  // Lengths 5 and 70 leave the last word partly used (70 is two full words and 6 bits). Such a
  // mask counts as all true although its last word is not all ones.
  const std::vector<Case> cases{
      {"32 set", AllSet(32), 32, true, true, false, false},
      {"bit 31 clear", bit31Clear, 31, false, true, false, true},
      {"5 set", AllSet(5), 5, true, true, false, false},
      {"70 set", AllSet(70), 70, true, true, false, false},
      {"only bit 40 of 64", onlyBit40, 1, false, true, false, true},
      {"5 clear", BitArray(5), 0, false, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitArrayHelper::PopCount(c.mask), c.popCount) << c.name;
    EXPECT_EQ(BitArrayHelper::AllTrue(c.mask), c.allTrue) << c.name;
    EXPECT_EQ(BitArrayHelper::AnyTrue(c.mask), c.anyTrue) << c.name;
    EXPECT_EQ(BitArrayHelper::AllFalse(c.mask), c.allFalse) << c.name;
    EXPECT_EQ(BitArrayHelper::AnyFalse(c.mask), c.anyFalse) << c.name;
  }
}

TEST(BitArrayHelperTest, AnEmptyBitArrayHasNoLastWord) {
  const BitArray empty;
  // PopCount and AllTrue need a last word and throw without one, so callers must rule out an empty
  // array first. The other three answer as a search that found nothing.
  EXPECT_THROW(BitArrayHelper::PopCount(empty), std::out_of_range);
  EXPECT_THROW(BitArrayHelper::AllTrue(empty), std::out_of_range);
  EXPECT_FALSE(BitArrayHelper::AnyTrue(empty));
  EXPECT_TRUE(BitArrayHelper::AllFalse(empty));
  EXPECT_FALSE(BitArrayHelper::AnyFalse(empty));
}

TEST(BitArrayHelperTest, WordPopCountAndBitIndex) {
  // A negative word is counted by its bit pattern: -1 has all 32 bits set.
  EXPECT_EQ(BitArrayHelper::PopCount(-1), 32);
  EXPECT_EQ(BitArrayHelper::PopCount(0), 0);
  EXPECT_EQ(BitArrayHelper::PopCount(static_cast<int32_t>(0x80000001u)), 2);
  // Bits 1, 2 and 4 are set. The kth argument counts set bits from zero, lowest first, so asking
  // for a fourth one gives -1.
  const int32_t word = 0b10110;
  const int expected[] = {1, 2, 4, -1};
  for (int kth = 0; kth < 4; ++kth) EXPECT_EQ(BitArrayHelper::BitIndex(word, kth), expected[kth]) << kth;
  EXPECT_EQ(BitArrayHelper::BitIndex(word, -1), -1);
  EXPECT_EQ(BitArrayHelper::BitIndex(static_cast<int32_t>(0x80000000u), 0), 31);
}

TEST(BitArrayHelperTest, BitIndexAcrossWords) {
  BitArray onlyBit40(64);
  onlyBit40.Set(40, true);
  // The result counts from the start of the array, not of the word: 32 + 8 = 40.
  EXPECT_EQ(BitArrayHelper::BitIndex(onlyBit40, 0), 40);
  EXPECT_EQ(BitArrayHelper::BitIndex(onlyBit40, 1), -1);
  EXPECT_EQ(BitArrayHelper::BitIndex(onlyBit40, -1), -1);

  BitArray spread(100);
  // Bits 31 and 32 lie on either side of a word border, 64 opens the third word, and 99 is the
  // last bit of a fourth word that uses only four.
  for (int i : {3, 31, 32, 64, 99}) spread.Set(i, true);
  const int expected[] = {3, 31, 32, 64, 99, -1};
  for (int kth = 0; kth < 6; ++kth) EXPECT_EQ(BitArrayHelper::BitIndex(spread, kth), expected[kth]) << kth;

  BitArray small = Bits("0110");
  EXPECT_EQ(BitArrayHelper::BitIndex(small, 1), 2);
  EXPECT_EQ(BitArrayHelper::BitIndex(small, 4), -1) << "a kth at or past the length is refused";
}

TEST(BitArrayHelperTest, ReserveGrowsByDoublingOrExactly) {
  BitArray doubling(8);
  // Doubling 8 gives 16, which has room for index 10; the exact form below stops at 11 bits.
  BitArrayHelper::SetOrReserve(doubling, 10, true);
  EXPECT_EQ(Pattern(doubling), "0000000000100000");
  BitArray exact(8);
  BitArrayHelper::SetOrReserveExact(exact, 10, true);
  EXPECT_EQ(Pattern(exact), "00000000001");

  BitArray empty;
  // Doubling an empty array gives nothing, so the index decides: 3 needs four bits. Note that
  // these getters lengthen the array even though they only read.
  EXPECT_FALSE(BitArrayHelper::GetOrReserve(empty, 3));
  EXPECT_EQ(empty.Length(), 4);
  BitArray grown(8);
  EXPECT_FALSE(BitArrayHelper::GetOrReserve(grown, 9));
  EXPECT_EQ(grown.Length(), 16);
  EXPECT_FALSE(BitArrayHelper::GetOrReserveExact(grown, 20));
  EXPECT_EQ(grown.Length(), 21);

  BitArray inside = Bits("0100");
  EXPECT_TRUE(BitArrayHelper::GetOrReserve(inside, 1));
  BitArrayHelper::SetOrReserve(inside, 2, true);
  EXPECT_EQ(Pattern(inside), "0110") << "no growth inside the length";
  EXPECT_THROW(BitArrayHelper::SetOrReserve(inside, -1, true), std::out_of_range);
  EXPECT_THROW(BitArrayHelper::GetOrReserveExact(inside, -1), std::out_of_range);
}

TEST(BitArrayHelperTest, DifferenceClearsTheOtherMasksBitsInPlace) {
  BitArray a = Bits("1111");
  // Keeps the bits of a that are clear in the other mask: 1111 without 0101 leaves 1010.
  BitArray& result = BitArrayHelper::Difference(a, Bits("0101"));
  EXPECT_EQ(&result, &a);
  EXPECT_EQ(Pattern(a), "1010");

  BitArray longer = AllSet(40);
  // The left mask has two words and the right one only one. Word 0 is already processed when the
  // second lookup throws, so a caller that catches the error holds a partly changed mask.
  EXPECT_THROW(BitArrayHelper::Difference(longer, AllSet(8)), std::out_of_range);
  EXPECT_EQ(BitArrayHelper::PopCount(longer), 40 - 8) << "the words before the missing one were changed";
}

TEST(BitArrayHelperTest, GetArrayIsTheStoreItself) {
  BitArray bits(40);
  // Bit 2 of word 1 is bit 32 + 2 = 34 of the array.
  BitArrayHelper::GetArray(bits)[1] = 0b100;
  EXPECT_TRUE(bits.Get(34));
}

}  // namespace
}  // namespace bitarrayhelpertest
