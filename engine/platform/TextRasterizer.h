#pragma once
// Text and colour emoji into CPU images with FreeType: DejaVu Sans for text, Noto Color Emoji for
// emoji runs (see FontRunSplitter). A font that cannot be opened is logged once, naming its path,
// and its runs render nothing; a character the font lacks draws as the font's missing glyph.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "engine/platform/Image.h"

namespace engine {

enum class FontStyle { Regular, Bold };

struct FontPaths {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

  // What a TextRasterizer made without paths of its own opens: the system's fonts, or files of
  // the same names in the folder that the host names (the browser build ships cut-down copies).
  static FontPaths Default();
  // An empty folder goes back to the system's fonts.
  static void SetDefaultFolder(const std::filesystem::path& folder);
};

struct TextSize {
  int width = 0;
  int height = 0;
  bool operator==(const TextSize&) const = default;
};

class TextRasterizer {
 public:
  explicit TextRasterizer(FontPaths paths = FontPaths::Default());
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // One line at `pointSize`, as tall as the text font's line. Text takes `colour`; emoji keep
  // their colours, take only its alpha, and are scaled to the line height.
  Image RenderText(std::string_view utf8, int pointSize, const Color& colour, FontStyle style = FontStyle::Regular);
  TextSize MeasureText(std::string_view utf8, int pointSize, FontStyle style = FontStyle::Regular);
  int LineHeight(int pointSize, FontStyle style = FontStyle::Regular);

  // The whole string from the emoji font at its one bitmap size (about 136x128 a glyph); empty if
  // the font is missing or has no glyph. Scale the texture made from it rather than re-rendering.
  Image RenderEmoji(std::string_view emoji);
  // The first half of RenderEmoji's work, for spreading it over two frames: the glyphs' sizes,
  // read from their bitmaps' headers and kept by the font, so that RenderEmoji after it only
  // decodes each glyph's picture.
  void MeasureEmoji(std::string_view emoji);

 private:
  struct FontHandle;
  // The face set to `pointSize`; null if the font cannot be opened.
  FontHandle* TextFont(int pointSize, FontStyle style);
  FontHandle* EmojiFont();
  std::shared_ptr<FontHandle> Open(const std::filesystem::path& path, int pointSize);
  Image RenderRun(FontHandle* font, std::string_view utf8);
  // The run's picture size without drawing it.
  TextSize RunSize(FontHandle* font, std::string_view utf8);

  // The emoji font's only bitmap size.
  static constexpr int kEmojiStrike = 109;

  FontPaths paths_;
  std::map<FontStyle, std::shared_ptr<FontHandle>> textFonts_;
  std::shared_ptr<FontHandle> emojiFont_;
  std::map<std::pair<int, FontStyle>, int> lineHeights_;
  std::set<std::filesystem::path> missing_;
};

}  // namespace engine
