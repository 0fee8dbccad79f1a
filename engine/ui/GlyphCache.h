#pragma once
// The UI's text rasterizer and what it has drawn: each character is rendered once per point
// size and style, in white, and tinted when a label puts it together. Released at shutdown.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/platform/Image.h"
#include "engine/platform/TextRasterizer.h"

namespace engine {

class GlyphCache {
 public:
  static int Advance(const std::string& character, int pointSize, FontStyle style);
  // An emoji's advance is the width of its picture, and measuring one decodes the picture
  // anyway: it is drawn once here and measured from that.
  static int EmojiAdvance(const std::string& emoji, int pointSize, FontStyle style);
  // Empty for a character with no picture (a space, a missing font).
  static const Image& Render(const std::string& character, int pointSize, FontStyle style);
  static int LineHeight(int pointSize);
  static void Clear();

 private:
  using Key = std::tuple<std::string, int, FontStyle>;
  struct State {
    std::unique_ptr<TextRasterizer> text;
    std::map<Key, int> advances;
    std::map<Key, Image> images;
    bool shutdownHook = false;
  };
  static State& S();
  static TextRasterizer& Text();
};

}  // namespace engine
