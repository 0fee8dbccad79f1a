#include "framework/helpers/StreamHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
  int_type underflow() override {
    ++refills;
    if (offset_ >= bytes_.size()) return traits_type::eof();
    const size_t chunk = next_ < chunks_.size() ? chunks_[next_++] : bytes_.size() - offset_;
    const size_t size = std::min(chunk, bytes_.size() - offset_);
    char* start = bytes_.data() + offset_;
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

struct Pair {
  int32_t a;
  int16_t b;
};
struct Named {
  std::string name;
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
}

TEST(StreamHelperTest, TypesWithReferencesAreRefusedBeforeTheStreamIsTouched) {
  std::stringstream stream("abcdefgh");
  for (auto attempt : {+[](std::stringstream& s) { StreamHelper::WritePrimitive(s, Named{"x"}); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<Named>(s); },
                       +[](std::stringstream& s) { StreamHelper::ReadPrimitive<int*>(s); }}) {
    try {
      attempt(stream);
      ADD_FAILURE() << "a type with references was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Type contains references and cannot be written to a stream.");
    }
  }
  EXPECT_EQ(stream.tellg(), 0);
  EXPECT_EQ(stream.str(), "abcdefgh");
}

TEST(StreamHelperTest, ReadExactlyGathersChunksUntilTheBufferIsFull) {
  ChunkedBuffer source("ABCDEFGH", {3, 5});
  std::istream stream(&source);
  std::vector<std::byte> buffer(8);
  StreamHelper::ReadExactly(stream, AsBytes(buffer));
  EXPECT_EQ(std::memcmp(buffer.data(), "ABCDEFGH", 8), 0);
  EXPECT_GE(source.refills, 2);
}

TEST(StreamHelperTest, ReadExactlyFailsAtTheEndButKeepsWhatItRead) {
  ChunkedBuffer source("ABCDEF", {4, 2});
  std::istream stream(&source);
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

}  // namespace
}  // namespace streamhelpertest
