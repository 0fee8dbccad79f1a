#include "framework/helpers/StreamHelper.h"

#include <ios>

namespace {

size_t ReadSome(std::istream& stream, std::span<std::byte> part) {
  stream.read(reinterpret_cast<char*>(part.data()), static_cast<std::streamsize>(part.size()));
  return static_cast<size_t>(stream.gcount());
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
