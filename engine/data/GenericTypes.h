#pragma once
// Function templates have no form at run time, so their recorded signatures use stand-ins: AnyType
// for a type parameter, Enumerable<T> for "any sequence of T" (what anything with begin() and
// end() offers). A parameter such as std::vector<AnyType> then accepts every std::vector.
#include <compare>
#include <iterator>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

struct AnyType {
  auto operator<=>(const AnyType&) const = default;
};

// The sequence interface of C++ containers; begin()/end() let a function template be recorded
// with it as its sequence parameter.
template <class T>
struct Enumerable {
  const T* begin() const { return nullptr; }
  const T* end() const { return nullptr; }
};

namespace detail {

template <template <class...> class C>
concept HasOpenForm = requires { sizeof(C<AnyType>); };

template <class T>
struct OpenForm {
  using type = T;
};
template <template <class...> class C, class... A>
requires HasOpenForm<C>
struct OpenForm<C<A...>> {
  using type = C<AnyType>;
};

template <class T>
struct ContainsAnyType : std::is_same<T, AnyType> {};
template <template <class...> class C, class... A>
struct ContainsAnyType<C<A...>> : std::bool_constant<(ContainsAnyType<A>::value || ...)> {};

template <class T>
concept Sequence = requires(T& t) {
  std::begin(t);
  std::end(t);
};

}  // namespace detail

template <class T>
std::type_index OpenFormOf() {
  return typeid(typename detail::OpenForm<std::remove_cvref_t<T>>::type);
}
template <class T>
constexpr bool IsOpen = detail::ContainsAnyType<std::remove_cvref_t<T>>::value;

}  // namespace engine
