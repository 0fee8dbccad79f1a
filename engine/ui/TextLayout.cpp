/*
 * Places a label's characters in two passes. BreakLines first groups element indices into lines by
 * their advances; Arrange then aligns the block of lines vertically and each line horizontally,
 * and records a position for every element. Elements and advances run in parallel, so both must
 * have the same length.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

using Line = std::vector<int>;

std::vector<Line> BreakLines(const std::vector<TextElement>& elements, const std::vector<float>& advances,
                             const TextLayoutSettings& s) {
  std::vector<Line> lines;
  Line current;
  float width = 0;
  int lastSpace = -1;  // position in `current`
  auto finish = [&] {
    lines.push_back(std::move(current));
    current.clear();
    width = 0;
    lastSpace = -1;
  };
  for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
    const TextElementKind kind = elements[static_cast<size_t>(i)].kind;
    const float advance = advances[static_cast<size_t>(i)];
    if (kind == TextElementKind::LineBreak) {
      current.push_back(i);
      finish();
      continue;
    }
    // Spaces never start a new line; they may run past the edge. An empty line accepts any
    // element, so one wider than the rectangle cannot cause endless breaks.
    const bool overflows = s.wrap && kind != TextElementKind::Space && !current.empty() && width + advance > s.rectWidth;
    if (overflows && lastSpace >= 0) {
      // Moves the unfinished word to the next line. With advances of 20 and a width of 100, "ab
      // cde" overflows at "e": "ab " stays, "cd" moves down with width 40, and "e" follows it.
      Line tail(current.begin() + lastSpace + 1, current.end());
      current.resize(static_cast<size_t>(lastSpace + 1));
      finish();
      for (int t : tail) width += advances[static_cast<size_t>(t)];
      current = std::move(tail);
    } else if (overflows) {
      finish();
    }
    current.push_back(i);
    width += advance;
    if (kind == TextElementKind::Space) lastSpace = static_cast<int>(current.size()) - 1;
  }
  // Empty text still yields one line, while a final line break adds no further empty one.
  if (!current.empty() || lines.empty()) finish();
  return lines;
}

// Trailing spaces and the line break take no room when aligning.
float VisibleWidth(const Line& line, const std::vector<TextElement>& elements, const std::vector<float>& advances) {
  size_t end = line.size();
  while (end > 0) {
    const TextElementKind k = elements[static_cast<size_t>(line[end - 1])].kind;
    if (k != TextElementKind::Space && k != TextElementKind::LineBreak) break;
    --end;
  }
  float w = 0;
  for (size_t i = 0; i < end; ++i) w += advances[static_cast<size_t>(line[i])];
  return w;
}

float Share(TextAnchor a, bool horizontal) {
  const int index = static_cast<int>(a);
  // Relies on TextAnchor numbering its values from 0 in rows of three: MiddleRight is 5, so
  // horizontally 5 % 3 = 2 gives 1.0 and vertically 5 / 3 = 1 gives 0.5.
  const int part = horizontal ? index % 3 : index / 3;
  return static_cast<float>(part) * 0.5f;
}

}  // namespace

TextLayoutResult TextLayout::Arrange(const std::vector<TextElement>& elements, const std::vector<float>& advances,
                                     const TextLayoutSettings& settings) {
  TextLayoutResult result;
  result.characters.resize(elements.size());
  const std::vector<Line> lines = BreakLines(elements, advances, settings);
  result.lineCount = static_cast<int>(lines.size());
  const float blockHeight = settings.lineHeight * static_cast<float>(lines.size());
  // Text taller than the rectangle sticks out according to its anchor: a block of 60 in a height
  // of 40, anchored to the middle, starts at -10.
  const float top = (settings.rectHeight - blockHeight) * Share(settings.alignment, false);
  result.left = settings.rectWidth;
  result.right = 0;
  result.top = top;
  result.bottom = top + blockHeight;
  for (size_t l = 0; l < lines.size(); ++l) {
    const float lineWidth = VisibleWidth(lines[l], elements, advances);
    float x = (settings.rectWidth - lineWidth) * Share(settings.alignment, true);
    const float y = top + settings.lineHeight * static_cast<float>(l);
    result.left = std::min(result.left, x);
    result.right = std::max(result.right, x + lineWidth);
    for (int i : lines[l]) {
      const float advance = advances[static_cast<size_t>(i)];
      // Stored by element index, so callers can pair characters with elements. Trailing spaces are
      // placed too, beyond the aligned width.
      result.characters[static_cast<size_t>(i)] = {x, y, advance, static_cast<int>(l)};
      x += advance;
    }
  }
  if (result.right < result.left) result.right = result.left;
  return result;
}

}  // namespace engine
