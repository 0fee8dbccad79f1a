#pragma once
// std::from_chars for whole and floating-point numbers alike. The browser build's library reads
// only whole numbers with it, so there floating-point text goes through the C library, held to
// from_chars' rules: no leading space or '+', no hexadecimal prefix, a result that overflows or underflows
// to zero leaves the value as it was.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine {

namespace detail {

template <class T>
std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, T& value) {
  if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r')) {
    return {first, std::errc::invalid_argument};
  }
  std::string text(first, last);
  // from_chars reads "0x1p3" as the number 0 followed by other text.
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    text.resize(digits + 1);
  }
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(text.c_str(), &end);
  } else if constexpr (std::is_same_v<T, double>) {
    parsed = std::strtod(text.c_str(), &end);
  } else {
    parsed = std::strtold(text.c_str(), &end);
  }
  const char* stop = first + (end - text.c_str());
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // A subnormal result is a value, as from_chars has it; only overflow and underflow to zero fail.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace detail

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return detail::FloatFromCharsByStrtod(first, last, value);
#endif
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace engine
