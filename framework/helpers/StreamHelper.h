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
#include <utility>

namespace StreamHelperDetail {

// What one initialiser of a record fills once brace elision has opened every nested record
// and array: a field that is not itself a record whose fields could be listed (an empty one
// has none to list, and elision would give it no initialiser).
template <class U>
concept Leaf = !(std::is_class_v<std::remove_cv_t<U>> && std::is_aggregate_v<std::remove_cv_t<U>>) ||
               std::is_empty_v<std::remove_cv_t<U>>;

template <class U>
concept PointerLeaf = std::is_pointer_v<std::remove_cv_t<U>> || std::is_member_pointer_v<std::remove_cv_t<U>> ||
                      std::is_null_pointer_v<std::remove_cv_t<U>>;

// Converts to any leaf: counts the initialisers the record takes, one per leaf.
struct AnyLeaf {
  template <class U>
    requires Leaf<U>
  operator U() const;
};

// Converts only to leaves that hold no pointer. Neither stand-in converts to a nested record,
// so every compiler opens it through brace elision and each of its fields gets an initialiser
// of its own; one that is a pointer cannot take it.
struct AnyField {
  template <class U>
    requires(Leaf<U> && !PointerLeaf<U>)
  operator U() const;
};

template <class T, class Field, size_t... I>
constexpr bool BraceInitialisable(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), Field{})...}; };
}

// The most initialisers the record takes (nested fields and array elements count one by
// one); 0 to `High`.
template <class T, size_t Low = 0, size_t High = 1024>
constexpr size_t InitialiserCount() {
  if constexpr (Low == High) {
    return Low;
  } else {
    constexpr size_t mid = (Low + High + 1) / 2;
    if constexpr (BraceInitialisable<T, AnyLeaf>(std::make_index_sequence<mid>{}))
      return InitialiserCount<T, mid, High>();
    else
      return InitialiserCount<T, Low, mid - 1>();
  }
}

// Records whose fields the language lets us see (aggregates) are looked into field by field,
// nested records and arrays included. A class with constructors or private fields cannot be
// looked into and counts as plain once it is trivially copyable.
template <class T>
constexpr bool HoldsNoPointer() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_reference_v<T> || PointerLeaf<U>)
    return false;
  else if constexpr (std::is_array_v<U>)
    return HoldsNoPointer<std::remove_all_extents_t<U>>();
  else if constexpr (!Leaf<U>)
    return BraceInitialisable<U, AnyField>(std::make_index_sequence<InitialiserCount<U>()>{});
  else
    return true;
}

}  // namespace StreamHelperDetail

#include "engine/core/BitCast.h"

class StreamHelper {
 public:
  static constexpr const char* kReferenceTypeMessage = "Type contains references and cannot be written to a stream.";
  static constexpr const char* kEndOfStreamMessage = "Unable to read beyond the end of the stream.";
  static constexpr const char* kUnreadableMessage = "The stream cannot be read.";
  static constexpr const char* kUnwritableMessage = "The stream cannot be written.";

  // Fills `buffer` completely; throws std::ios_base::failure when the stream ends first (the
  // bytes read so far stay in the buffer), or with the stream's own fault when it cannot read.
  static void ReadExactly(std::istream& stream, std::span<std::byte> buffer);

  // Only trivially copyable types without pointers, their fields' included; others throw
  // std::invalid_argument before the stream is touched.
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

  // Throws std::ios_base::failure when the stream does not take every byte.
  template <class T>
  static void WritePrimitive(std::ostream& stream, const T& value) {
    if constexpr (!IsPlain<T>()) {
      throw std::invalid_argument(kReferenceTypeMessage);
    } else {
      Write(stream, std::as_bytes(std::span<const T, 1>(&value, 1)));
    }
  }

 private:
  template <class T>
  static constexpr bool IsPlain() {
    return std::is_trivially_copyable_v<T> && StreamHelperDetail::HoldsNoPointer<T>();
  }
  static void Write(std::ostream& stream, std::span<const std::byte> bytes);
};
