#pragma once
// The on-disk form of the preference store: readable JSON that keeps every float bit pattern.
// Finite floats are JSON numbers; inf, -inf and NaN (with its payload) are tagged strings.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

class PrefsCodec {
 public:
  static constexpr int kFormat = 1;

  // Throws if a key or string is not valid UTF-8 (callers check with IsValidUtf8 first).
  static std::string Encode(const PrefsEntries& entries);

  // On failure returns nothing and sets `error` to what is wrong with the text.
  static std::optional<PrefsEntries> Decode(std::string_view text, std::string& error);

  static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
