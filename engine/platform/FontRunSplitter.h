#pragma once
// The rasterizer has no font fallback, so text is cut into runs for the text font and the colour
// emoji font. Emoji clusters keep their modifiers, ZWJ joins, keycaps, flags and tags together.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RunFont { Text, Emoji };

struct FontRun {
  RunFont font = RunFont::Text;
  std::string text;  // UTF-8; invalid bytes in the input come out as U+FFFD
  bool operator==(const FontRun&) const = default;
};

class FontRunSplitter {
 public:
  // Neighbouring clusters of the same font share one run; an empty input gives no run.
  static std::vector<FontRun> Split(std::string_view utf8);
  // Code points shown in colour even without U+FE0F (emoji presentation by default).
  static bool IsEmojiByDefault(char32_t cp);
  // Code points that may start an emoji cluster (with U+FE0F or a ZWJ they become emoji).
  static bool IsPictographic(char32_t cp);
};

}  // namespace engine
