#pragma once
// Rich text into characters. Tags: <sprite index=N> (also <sprite=N>), <color=#RRGGBB> or
// <color=#RRGGBBAA> or a few colour names, </color>, <b>, </b>. A tag it does not know, or one
// that is not closed, stays in the text as it was written.
#include <string_view>
#include <vector>

#include "engine/ui/TextElement.h"

namespace engine {

class RichTextParser {
 public:
  // `richText` false takes every tag as plain text.
  static std::vector<TextElement> Parse(std::string_view text, bool richText = true);
};

}  // namespace engine
