#include "framework/helpers/StreamHelper.h"

#include <ios>

namespace {

// A stream that has failed without reaching its end (a closed file, no buffer, a failed
// device) reports that, not an end of stream.
void ThrowIfFaulty(const std::istream& stream) {
  if (stream.bad() || (stream.fail() && !stream.eof())) throw std::ios_base::failure(StreamHelper::kUnreadableMessage);
}

size_t ReadSome(std::istream& stream, std::span<std::byte> part) {
  ThrowIfFaulty(stream);
  stream.read(reinterpret_cast<char*>(part.data()), static_cast<std::streamsize>(part.size()));
  const auto read = static_cast<size_t>(stream.gcount());
  ThrowIfFaulty(stream);
  return read;
}

}  // namespace

void StreamHelper::ReadExactly(std::istream& stream, std::span<std::byte> buffer) {
  size_t read = ReadSome(stream, buffer);
  while (read < buffer.size()) {
    const size_t more = ReadSome(stream, buffer.subspan(read));
    if (more == 0) throw std::ios_base::failure(kEndOfStreamMessage);
    read += more;
  }
}

void StreamHelper::Write(std::ostream& stream, std::span<const std::byte> bytes) {
  if (!stream) throw std::ios_base::failure(kUnwritableMessage);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::ios_base::failure(kUnwritableMessage);
}
