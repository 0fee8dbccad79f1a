/*
 * Cuts UTF-8 text into runs for two fonts. The input is first decoded whole into code points that
 * remember their source bytes. A scan then takes one cluster at a time, decides its font from the
 * base character and what follows it, and appends the original bytes to the current run. Working
 * by cluster keeps a joined sequence from being divided between fonts.
 */
#include "engine/platform/FontRunSplitter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kKeycap = 0x20E3;

struct CodePoint {
  char32_t value = 0;
  // Views into the caller's input, so the code points must not outlive that text.
  std::string_view bytes;  // as in the input, or empty for an invalid sequence
};

bool InRange(char32_t cp, char32_t first, char32_t last) { return cp >= first && cp <= last; }

// Returns 0 for bytes that cannot start a sequence: continuation bytes, C0 and C1 (which could
// only begin overlong forms) and anything above F4.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (InRange(lead, 0xC2, 0xDF)) return 2;
  if (InRange(lead, 0xE0, 0xEF)) return 3;
  if (InRange(lead, 0xF0, 0xF4)) return 4;
  return 0;
}

// One code point at `pos`; an invalid sequence consumes one byte and reads as U+FFFD.
CodePoint Decode(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  const int length = SequenceLength(lead);
  if (length == 0 || pos + length > s.size()) {
    ++pos;
    return {kReplacement, {}};
  }
  // The mask strips the length marker from the lead byte. For E2 9C A8 the length is 3, so E2 & 0F
  // leaves 2, and the two following bytes bring it to 0x9C and then 0x2728.
  char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is read again as a possible
      // start.
      ++pos;
      return {kReplacement, {}};
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Smallest value allowed for each length, indexed by length. It rejects overlong forms: E0 80 80
  // decodes to 0, below 0x800.
  static constexpr std::array<char32_t, 5> kMinimum = {0, 0, 0x80, 0x800, 0x10000};
  const bool invalid = cp < kMinimum[length] || cp > 0x10FFFF || InRange(cp, 0xD800, 0xDFFF);
  CodePoint result{invalid ? kReplacement : cp, invalid ? std::string_view() : s.substr(pos, length)};
  pos += invalid ? 1 : length;
  return result;
}

std::vector<CodePoint> DecodeAll(std::string_view s) {
  std::vector<CodePoint> cps;
  for (size_t pos = 0; pos < s.size();) cps.push_back(Decode(s, pos));
  return cps;
}

bool IsRegionalIndicator(char32_t cp) { return InRange(cp, 0x1F1E6, 0x1F1FF); }
bool IsSkinTone(char32_t cp) { return InRange(cp, 0x1F3FB, 0x1F3FF); }
bool IsTag(char32_t cp) { return InRange(cp, 0xE0020, 0xE007F); }
bool IsKeycapBase(char32_t cp) { return (cp >= '0' && cp <= '9') || cp == '#' || cp == '*'; }

// Length of the cluster starting at `i` and whether it shows in colour.
std::pair<size_t, bool> ScanCluster(const std::vector<CodePoint>& cps, size_t i) {
  const char32_t base = cps[i].value;
  // Reads 0 past the end, which matches none of the tests below, so lookahead needs no bounds
  // checks.
  auto at = [&](size_t k) { return k < cps.size() ? cps[k].value : char32_t(0); };
  // Flags are pairs of indicators: three in a row give one pair and then a single.
  if (IsRegionalIndicator(base)) return {IsRegionalIndicator(at(i + 1)) ? 2 : 1, true};
  // A digit, # or * stays text unless a keycap mark follows, directly or after U+FE0F; otherwise
  // ordinary numbers would go to the emoji font.
  if (IsKeycapBase(base)) {
    if (at(i + 1) == kKeycap) return {2, true};
    if (at(i + 1) == kEmojiSelector && at(i + 2) == kKeycap) return {3, true};
    return {1, false};
  }
  if (!FontRunSplitter::IsPictographic(base)) return {1, false};
  // The starting guess, which later selectors can change: U+2764 alone is text, but followed by
  // U+FE0F it is emoji.
  bool emoji = FontRunSplitter::IsEmojiByDefault(base);
  const bool wide = base >= 0x10000;  // the text font has none of these, so they stay in colour
  size_t k = i + 1;
  while (k < cps.size()) {
    const char32_t cp = cps[k].value;
    if (cp == kEmojiSelector || IsSkinTone(cp)) {
      emoji = true;
    } else if (cp == kTextSelector) {
      emoji = wide;
    } else if (cp == kZwj && FontRunSplitter::IsPictographic(at(k + 1))) {
      emoji = true;
      ++k;
    } else if (!IsTag(cp) && cp != kKeycap) {
      break;
    }
    ++k;
  }
  return {k - i, emoji};
}

void Append(std::vector<FontRun>& runs, RunFont font, const std::vector<CodePoint>& cps, size_t from, size_t count) {
  // A new run starts only on a font change, so neighbours in the result always differ in font.
  if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
  for (size_t k = from; k < from + count; ++k) {
    // Empty bytes mark an invalid sequence, replaced by the UTF-8 form of U+FFFD so that runs hold
    // valid text.
    runs.back().text += cps[k].bytes.empty() ? std::string_view("\xEF\xBF\xBD") : cps[k].bytes;
  }
}

}  // namespace

bool FontRunSplitter::IsEmojiByDefault(char32_t cp) {
  if (cp >= 0x10000) return InRange(cp, 0x1F000, 0x1FAFF);
  // Emoji_Presentation=Yes below U+10000.
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
      {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
      {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
      {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
      {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
      {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [cp](const auto& r) { return InRange(cp, r.first, r.second); });
}

bool FontRunSplitter::IsPictographic(char32_t cp) {
  if (cp >= 0x10000) return InRange(cp, 0x1F000, 0x1FAFF);
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
      {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x23FF}, {0x24C2, 0x24C2},
      {0x25AA, 0x25FE}, {0x2600, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B55}, {0x3030, 0x3030},
      {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [cp](const auto& r) { return InRange(cp, r.first, r.second); });
}

std::vector<FontRun> FontRunSplitter::Split(std::string_view utf8) {
  const std::vector<CodePoint> cps = DecodeAll(utf8);
  std::vector<FontRun> runs;
  // A cluster is at least one code point long, so the loop always advances.
  for (size_t i = 0; i < cps.size();) {
    auto [length, emoji] = ScanCluster(cps, i);
    Append(runs, emoji ? RunFont::Emoji : RunFont::Text, cps, i, length);
    i += length;
  }
  return runs;
}

}  // namespace engine
