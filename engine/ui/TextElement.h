#pragma once
// One laid-out character of a rich-text label: a text glyph, an emoji cluster, an inline sprite,
// a space or a line break. Tags are gone by now; what they said is kept per character.
#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace engine {

enum class TextElementKind { Glyph, Emoji, Sprite, Space, LineBreak };

struct TextElement {
  TextElementKind kind = TextElementKind::Glyph;
  std::string text;  // UTF-8 of the character; empty for sprites
  int spriteIndex = -1;
  std::optional<Color> colour;  // from a colour tag; the label's colour otherwise
  bool bold = false;
  bool operator==(const TextElement&) const = default;
};

}  // namespace engine
