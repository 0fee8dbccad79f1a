#pragma once
// Case mapping and white space for UTF-8 text, so ids typed with accents ("Café", "CAFÉ") key
// alike. Letters map one to one through the C library's UTF-8 character tables, read through
// a locale object of our own so the process's global locale is never changed; ASCII maps as
// the plain letters do. Bytes that are not valid UTF-8 pass through unchanged.
#include <string>
#include <string_view>

namespace Solvane {

class UnicodeText {
 public:
  static std::string ToUpper(std::string_view text);
  static std::string ToLower(std::string_view text);
  // The first letter of each word in title case and its other letters in lower case; a word
  // without a lower-case letter (an acronym such as "UI") is left as it is. A word begins at a
  // letter and runs on over letters, digits and combining marks.
  static std::string ToTitleCase(std::string_view text);
  // Empty, or nothing but Unicode white space (no-break spaces included).
  static bool IsBlank(std::string_view text);
};

}  // namespace Solvane
