/*
 * Changes the case of UTF-8 text and tests it for blankness, one code point at a time. Decode cuts
 * the input into units, each pairing a code point or kInvalid with a view of its source bytes; the
 * mappers then re-encode a mapped code or copy those bytes. The views point into the caller's
 * text, so units must not outlive it. Code points below 0x80 go through plain arithmetic, the
 * others through the C library's wide-character functions with one shared locale object.
 */
#include "framework/helpers/UnicodeText.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Solvane {

namespace {

// Created once and kept for the run. glibc builds "C.UTF-8" in, so no locale package is
// needed; without any UTF-8 table the mapping falls back to ASCII.
locale_t Utf8Locale() {
  // A null result is kept too, so a failed search is not repeated. Callers test for null before
  // they use the locale, as the _l functions need a valid one.
  static const locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
      if (locale_t found = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return found;
    return static_cast<locale_t>(nullptr);
  }();
  return locale;
}

// Lies above 0x10FFFF, the highest code Next accepts, so it cannot collide with a decoded
// character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// One decoded character, or one byte that does not start a valid sequence (kept as it is).
struct Unit {
  char32_t code;
  std::string_view bytes;
};

// Returns 0 for bytes that cannot lead: continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which
// could only start overlong forms, and 0xF5 upwards, which would pass 0x10FFFF.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Needs at < text.size(). A bad sequence gives up only its first byte, so decoding picks up again
// at the very next one.
Unit Next(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = SequenceLength(lead);
  if (length == 1) return {lead, text.substr(at, 1)};
  if (length == 0 || at + length > text.size()) return {kInvalid, text.substr(at, 1)};
  // The mask keeps the lead's payload bits, 0x1F for length 2. For the bytes C3 A9 that leaves 3,
  // and the loop makes (3 << 6) | 0x29 = 0xE9, "é".
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return {kInvalid, text.substr(at, 1)};
    code = (code << 6) | (byte & 0x3F);
  }
  // Indexed by length, the smallest code that needs that many bytes. E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong; surrogates are refused as well.
  static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {kInvalid, text.substr(at, 1)};
  return {code, text.substr(at, length)};
}

std::vector<Unit> Decode(std::string_view text) {
  std::vector<Unit> units;
  units.reserve(text.size());
  // The step reads the unit just pushed, which holds at least one byte, so the loop ends.
  for (size_t at = 0; at < text.size(); at += units.back().bytes.size()) units.push_back(Next(text, at));
  return units;
}

// The reverse of Next: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void Append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsAsciiLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

char32_t Upper(char32_t c) {
  if (c < 0x80 || !Utf8Locale()) return IsAsciiLower(c) ? c - 'a' + 'A' : c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale()));
}

char32_t Lower(char32_t c) {
  if (c < 0x80 || !Utf8Locale()) return IsAsciiUpper(c) ? c - 'A' + 'a' : c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), Utf8Locale()));
}

// Title case differs from upper case only for the few digraph letters ("ǆ" gives "ǅ").
char32_t Title(char32_t c) {
  if (c < 0x80 || !Utf8Locale()) return Upper(c);
  // Zero when the locale has no such mapping; upper case then stands in.
  static const wctrans_t title = wctrans_l("totitle", Utf8Locale());
  return title ? static_cast<char32_t>(towctrans_l(static_cast<wint_t>(c), title, Utf8Locale())) : Upper(c);
}

bool IsLowerCase(char32_t c) {
  if (c < 0x80 || !Utf8Locale()) return IsAsciiLower(c);
  return iswlower_l(static_cast<wint_t>(c), Utf8Locale()) != 0;
}

bool IsLetter(char32_t c) {
  // Without tables each valid code from 0x80 up counts as a letter, so an accent does not split a
  // word.
  if (c < 0x80 || !Utf8Locale()) return IsAsciiLower(c) || IsAsciiUpper(c) || (c >= 0x80 && c != kInvalid);
  return iswalpha_l(static_cast<wint_t>(c), Utf8Locale()) != 0;
}

bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80 || !Utf8Locale()) return IsLetter(c) || (c >= '0' && c <= '9');
  return iswalnum_l(static_cast<wint_t>(c), Utf8Locale()) != 0;
}

// Accents typed as separate characters belong to the letter before them; the C tables count
// them as punctuation.
bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The Unicode White_Space property. The C tables leave out the no-break spaces, which a
// designer's id that is only white space may well hold.
bool IsWhiteSpace(char32_t c) {
  static constexpr std::array<char32_t, 14> kSingles = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                                        0xA0,   0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  return std::find(kSingles.begin(), kSingles.end(), c) != kSingles.end() || (c >= 0x2000 && c <= 0x200A);
}

template <class Map>
std::string MapEach(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (const Unit& unit : Decode(text)) {
    // The reserve above is only an estimate, since a mapped letter may need more or fewer bytes
    // than its source.
    if (unit.code == kInvalid)
      out += unit.bytes;
    else
      Append(out, map(unit.code));
  }
  return out;
}

}  // namespace

std::string UnicodeText::ToUpper(std::string_view text) { return MapEach(text, Upper); }

std::string UnicodeText::ToLower(std::string_view text) { return MapEach(text, Lower); }

std::string UnicodeText::ToTitleCase(std::string_view text) {
  const std::vector<Unit> units = Decode(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < units.size()) {
    if (units[i].code == kInvalid || !IsLetter(units[i].code)) {
      out += units[i++].bytes;
      continue;
    }
    // The unit at i is a letter, which the loop accepts, so end passes i and the outer loop moves
    // on.
    size_t end = i;
    bool hasLower = false;
    while (end < units.size() && units[end].code != kInvalid &&
           (IsLetterOrDigit(units[end].code) || IsCombiningMark(units[end].code)))
      hasLower |= IsLowerCase(units[end++].code);
    // "hELLO UI" gives "Hello UI": only the first word holds a lower-case letter. In "2nd" the
    // digit is copied first and the word starts at "n", giving "2Nd".
    for (size_t k = i; k < end; ++k) {
      if (!hasLower)
        out += units[k].bytes;
      else
        Append(out, k == i ? Title(units[k].code) : Lower(units[k].code));
    }
    i = end;
  }
  return out;
}

bool UnicodeText::IsBlank(std::string_view text) {
  const std::vector<Unit> units = Decode(text);
  // Empty text passes, as all_of holds for no elements. An invalid byte carries kInvalid, which is
  // not white space, so such text is not blank.
  return std::all_of(units.begin(), units.end(), [](const Unit& u) { return IsWhiteSpace(u.code); });
}

}  // namespace Solvane
