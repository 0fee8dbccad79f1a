#pragma once
// Raw bytes of plain values on byte streams: exactly the value's in-memory bytes, in the
// device's byte order, with no header or length.
#include <array>
#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "engine/core/BitCast.h"

class StreamHelper {
 public:
  static constexpr const char* kReferenceTypeMessage = "Type contains references and cannot be written to a stream.";
  static constexpr const char* kEndOfStreamMessage = "Unable to read beyond the end of the stream.";

  // Fills `buffer` completely; throws std::ios_base::failure when the stream ends first (the
  // bytes read so far stay in the buffer).
  static void ReadExactly(std::istream& stream, std::span<std::byte> buffer);

  // Only trivially copyable types that are not pointers; others throw std::invalid_argument
  // before the stream is touched.
  template <class T>
  static T ReadPrimitive(std::istream& stream) {
    if constexpr (!IsPlain<T>()) {
      throw std::invalid_argument(kReferenceTypeMessage);
    } else {
      std::array<std::byte, sizeof(T)> bytes{};
      ReadExactly(stream, bytes);
      return engine::BitCast<T>(bytes);
    }
  }

  template <class T>
  static void WritePrimitive(std::ostream& stream, const T& value) {
    if constexpr (!IsPlain<T>()) {
      throw std::invalid_argument(kReferenceTypeMessage);
    } else {
      stream.write(reinterpret_cast<const char*>(&value), static_cast<std::streamsize>(sizeof(T)));
    }
  }

 private:
  template <class T>
  static constexpr bool IsPlain() {
    return std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_member_pointer_v<T>;
  }
};
