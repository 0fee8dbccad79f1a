#pragma once
// Direct access to a vector's elements (views over its storage, slot references created on
// demand) and resizing with a fill value.
#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Solvane::Helpers {

class ListHelper {
 public:
  // Valid until the vector reallocates (its capacity changes). Empty for a missing list.
  template <class T>
  static std::span<T> AsSpan(std::vector<T>& list) {
    return std::span<T>(list.data(), list.size());
  }
  template <class T>
  static std::span<T> AsSpan(std::vector<T>* list) {
    return list ? AsSpan(*list) : std::span<T>();
  }
  template <class T>
  static std::span<const T> AsReadOnlySpan(const std::vector<T>& list) {
    return std::span<const T>(list.data(), list.size());
  }
  template <class T>
  static std::span<const T> AsReadOnlySpan(const std::vector<T>* list) {
    return list ? AsReadOnlySpan(*list) : std::span<const T>();
  }

  // The slot `index`, appending default elements up to it when the list is shorter.
  template <class T>
  static T& GetValueRefOrAddDefault(std::vector<T>& list, int index, bool& exists) {
    exists = index < static_cast<int>(list.size());
    if (!exists) {
      list.reserve(std::max(list.capacity(), static_cast<size_t>(index) + 1));
      list.resize(static_cast<size_t>(index) + 1);
    }
    if (index < 0) throw std::out_of_range("ListHelper: negative index");
    return list[static_cast<size_t>(index)];
  }

  // Cuts the list to `sz` elements or appends copies of `c` up to it.
  template <class T>
  static void Resize(std::vector<T>& list, int sz, const T& c) {
    if (sz < 0) throw std::out_of_range("ListHelper: negative size");
    const size_t size = static_cast<size_t>(sz);
    if (size < list.size()) {
      list.erase(list.begin() + sz, list.end());
    } else if (size > list.size()) {
      if (list.capacity() < size) list.reserve(size);
      list.resize(size, c);
    }
  }
  // With one newly made element; for shared objects, every new slot shares that one object.
  template <class T>
  static void Resize(std::vector<T>& list, int sz) {
    Resize(list, sz, NewElement<T>());
  }

 private:
  template <class T>
  struct NewOf {
    static T Make() { return T{}; }
  };
  template <class U>
  struct NewOf<std::shared_ptr<U>> {
    static std::shared_ptr<U> Make() {
      if constexpr (std::is_default_constructible_v<U>)
        return std::make_shared<U>();
      else
        return nullptr;
    }
  };

  template <class T>
  static T NewElement() {
    return NewOf<T>::Make();
  }
};

}  // namespace Solvane::Helpers
