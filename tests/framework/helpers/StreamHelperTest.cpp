/*
 * Writes values to streams as raw bytes and reads them back, checking the exact bytes, the types
 * that are refused and the error for each kind of failure. The small structs at the top are sample
 * types: some must round-trip, while those holding a string or a pointer must be turned away
 * before any I/O. Two custom stream buffers, one that delivers its data in pieces and one that
 * fills up, produce short reads and partial writes that a string stream would not give.
 */
#include "framework/helpers/StreamHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ios>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace streamhelpertest {
namespace {

// Hands out its bytes in chunks of the given sizes, one chunk per refill, counting refills.
class ChunkedBuffer : public std::streambuf {
 public:
  ChunkedBuffer(std::string bytes, std::vector<size_t> chunks) : bytes_(std::move(bytes)), chunks_(std::move(chunks)) {}
  int refills = 0;

 protected:
  // The count goes up before the end check, so a refill that finds no data is counted too. A chunk
  // is cut to the bytes left, and once the list of sizes runs out the remainder comes in one
  // piece. With "ABCDEFGH" and {3, 5}, the first refill exposes ABC, the second DEFGH and a third
  // returns eof.
  int_type underflow() override {
    ++refills;
    if (offset_ >= bytes_.size()) return traits_type::eof();
    const size_t chunk = next_ < chunks_.size() ? chunks_[next_++] : bytes_.size() - offset_;
    const size_t size = std::min(chunk, bytes_.size() - offset_);
    char* start = bytes_.data() + offset_;
    // The get area points straight into bytes_, so the string must stay unchanged while the stream
    // reads from it.
    setg(start, start, start + size);
    offset_ += size;
    return traits_type::to_int_type(*start);
  }

 private:
  std::string bytes_;
  std::vector<size_t> chunks_;
  size_t offset_ = 0;
  size_t next_ = 0;
};

// The fields take six bytes, but aligning the int32_t to four rounds the record up to eight; the
// two padding bytes are written as well.
struct Pair {
  int32_t a;
  int16_t b;
};
struct Named {
  std::string name;
};
// Trivially copyable, so that test alone would let it through; the pointer member is the reason to
// refuse it.
struct WithPointer {
  int32_t id;
  const char* name;
};
struct PointerInside {  // brace elision could fill `inner` member by member and stop short
  int32_t a;
  struct {
    int32_t b;
    int32_t* p;
  } inner;
};
struct PointerArray {
  int32_t* slots[2];
};
// A pointer to member is not an ordinary pointer type, so it needs its own case among the refused
// fields.
struct MemberPointer {
  int32_t Pair::*field;
};
struct Tagged {
  char tag[4];
  Pair pair;
  int16_t rest[3];
};
class Opaque {  // constructors hide the fields; trivially copyable, so it is written
 public:
  explicit Opaque(int32_t v) : v_(v) {}
  int32_t v() const { return v_; }

 private:
  int32_t v_;
};
struct ClosedThenPointer {  // a closed class cannot be looked into, but the fields after it can
  Opaque closed;
  int32_t* p;
};

// Takes `room` bytes, then refuses the rest.
class SmallBuffer : public std::streambuf {
 public:
  explicit SmallBuffer(size_t room) : room_(room) {}

 protected:
  // No put area is set, so written characters arrive here one at a time. With room for two, a
  // four-byte integer gets two bytes in and the third call returns eof, which makes the stream's
  // write fail.
  int_type overflow(int_type c) override {
    if (room_ == 0 || traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  size_t room_;
};

std::span<std::byte> AsBytes(std::vector<std::byte>& v) { return std::span<std::byte>(v.data(), v.size()); }

TEST(StreamHelperTest, PrimitivesAreTheirRawLittleEndianBytes) {
  std::stringstream stream;
  StreamHelper::WritePrimitive<int32_t>(stream, 1);
  EXPECT_EQ(stream.str(), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(StreamHelper::ReadPrimitive<int32_t>(stream), 1);

  std::stringstream record;
  const Pair written{-5, 300};
  StreamHelper::WritePrimitive(record, written);
  EXPECT_EQ(record.str().size(), sizeof(Pair)) << "padding included";
  const Pair read = StreamHelper::ReadPrimitive<Pair>(record);
  EXPECT_EQ(read.a, -5);
  EXPECT_EQ(read.b, 300);
  StreamHelper::WritePrimitive(record, 2.5);
  EXPECT_EQ(StreamHelper::ReadPrimitive<double>(record), 2.5);

  // Records of plain fields, arrays and nested records included, and closed classes.
  std::stringstream more;
  StreamHelper::WritePrimitive(more, Tagged{{'a', 'b', 'c', 'd'}, {7, 8}, {1, 2, 3}});
  StreamHelper::WritePrimitive(more, Opaque(42));
  EXPECT_EQ(StreamHelper::ReadPrimitive<Tagged>(more).rest[2], 3);
  EXPECT_EQ(StreamHelper::ReadPrimitive<Opaque>(more).v(), 42);
}

TEST(StreamHelperTest, TypesWithReferencesAreRefusedBeforeTheStreamIsTouched) {
  std::stringstream stream("abcdefgh");
  // The unary plus turns each captureless lambda into a plain function pointer, giving the braced
  // list the single element type it needs.
  for (auto attempt : {+[](std::stringstream& s) { StreamHelper::WritePrimitive(s, Named{"x"}); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<Named>(s); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<int*>(s); },
                       +[](std::stringstream& s) { StreamHelper::WritePrimitive(s, WithPointer{1, "x"}); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<WithPointer>(s); },
                       +[](std::stringstream& s) { StreamHelper::WritePrimitive(s, PointerInside{}); },
                       +[](std::stringstream& s) { StreamHelper::WritePrimitive(s, PointerArray{}); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<MemberPointer>(s); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<ClosedThenPointer>(s); }}) {
    try {
      attempt(stream);
      ADD_FAILURE() << "a type with references was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Type contains references and cannot be written to a stream.");
    }
  }
  // An untouched read position and unchanged text show that the refusal came before any byte was
  // read or written.
  EXPECT_EQ(stream.tellg(), 0);
  EXPECT_EQ(stream.str(), "abcdefgh");
}

TEST(StreamHelperTest, ReadExactlyGathersChunksUntilTheBufferIsFull) {
  ChunkedBuffer source("ABCDEFGH", {3, 5});
  std::istream stream(&source);
  std::vector<std::byte> buffer(8);
  StreamHelper::ReadExactly(stream, AsBytes(buffer));
  EXPECT_EQ(std::memcmp(buffer.data(), "ABCDEFGH", 8), 0);
  // Eight bytes span the chunks of three and five, so one refill cannot be enough. It is a lower
  // bound, so further refills are allowed.
  EXPECT_GE(source.refills, 2);
}

TEST(StreamHelperTest, ReadExactlyFailsAtTheEndButKeepsWhatItRead) {
  ChunkedBuffer source("ABCDEF", {4, 2});
  std::istream stream(&source);
  // The '?' filler shows which bytes were never reached: six arrive from the chunks of four and
  // two, and the last two keep the filler after the exception.
  std::vector<std::byte> buffer(8, std::byte{'?'});
  EXPECT_THROW(StreamHelper::ReadExactly(stream, AsBytes(buffer)), std::ios_base::failure);
  EXPECT_EQ(std::memcmp(buffer.data(), "ABCDEF??", 8), 0);

  std::stringstream shortInt(std::string("\x01\x02", 2));
  EXPECT_THROW(StreamHelper::ReadPrimitive<int32_t>(shortInt), std::ios_base::failure);
}

TEST(StreamHelperTest, ReadExactlyWithAnEmptyBufferStillAsksOnce) {
  std::stringstream stream("xyz");
  StreamHelper::ReadExactly(stream, std::span<std::byte>());
  EXPECT_EQ(stream.get(), 'x') << "nothing was consumed";
}

// A stream that cannot take or give bytes is a failure of its own, not a success and not an end
// of stream.
TEST(StreamHelperTest, AStreamThatCannotWriteOrReadFailsWithItsOwnFault) {
  // A default-constructed ofstream has no file open, so the write has nowhere to go.
  std::ofstream closedOut;
  try {
    StreamHelper::WritePrimitive<int32_t>(closedOut, 1);
    ADD_FAILURE() << "a write to a closed file returned normally";
  } catch (const std::ios_base::failure& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("The stream cannot be written."));
  }

  SmallBuffer two(2);
  std::ostream cramped(&two);
  EXPECT_THROW(StreamHelper::WritePrimitive<int32_t>(cramped, 1), std::ios_base::failure) << "two of four bytes taken";

  std::ifstream missing("/nonexistent/stream-helper-test.bin");
  std::istream unbuffered(nullptr);
  std::stringstream failed("abcd");
  failed.setstate(std::ios_base::failbit);
  // Three kinds of unusable stream: a file that did not open, a stream with no buffer, and one
  // whose failbit is set although four readable bytes are waiting. The casts give the list one
  // pointer type.
  for (std::istream* stream : {static_cast<std::istream*>(&missing), &unbuffered, static_cast<std::istream*>(&failed)}) {
    try {
      StreamHelper::ReadPrimitive<int32_t>(*stream);
      ADD_FAILURE() << "a read from a failed stream returned normally";
    } catch (const std::ios_base::failure& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("The stream cannot be read."));
      EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("end of the stream")));
    }
  }

  // A stream that throws for itself keeps its own error.
  std::stringstream strict("ab");
  // With failbit in the exception mask, the stream itself may throw when only two of the four
  // bytes arrive, and that error must not be replaced by the helper's message.
  strict.exceptions(std::ios_base::failbit);
  try {
    StreamHelper::ReadPrimitive<int32_t>(strict);
    ADD_FAILURE() << "the short read returned normally";
  } catch (const std::ios_base::failure& e) {
    EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("The stream cannot")));
  }
}

}  // namespace
}  // namespace streamhelpertest
