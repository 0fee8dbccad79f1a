#pragma once
// Lines and places for the characters of a label, in pixels from the rectangle's top-left
// (y down). Pure arithmetic over the characters' advances, so it is the same with or without
// fonts. Lines break at line breaks and, when wrapping, after the last space that fits (a
// word longer than the line breaks where it must).
#include <vector>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextElement.h"

namespace engine {

struct PlacedCharacter {
  float x = 0;
  float y = 0;  // the line's top
  float width = 0;
  int line = 0;
};

struct TextLayoutSettings {
  float rectWidth = 0;
  float rectHeight = 0;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineHeight = 0;
};

struct TextLayoutResult {
  std::vector<PlacedCharacter> characters;  // one per element, in order
  int lineCount = 0;
  // The laid-out text's box: left, top, right, bottom.
  float left = 0, top = 0, right = 0, bottom = 0;
};

class TextLayout {
 public:
  static TextLayoutResult Arrange(const std::vector<TextElement>& elements, const std::vector<float>& advances,
                                  const TextLayoutSettings& settings);
};

}  // namespace engine
