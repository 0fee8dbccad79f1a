/*
 * Gathers plain text until a bracket pair proves to be a known tag, then flushes it with the style
 * that held before that tag. Flushed text is split into font runs: emoji runs become one element
 * per cluster, other runs one per code point, each with its own colour and boldness. Text that
 * turns out to be no tag simply joins the gathered text.
 */
#include "engine/ui/RichTextParser.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/platform/FontRunSplitter.h"

namespace engine {
namespace {

// Colours nest as a stack whose last entry is in force. Bold is a depth, so in "<b><b>x</b>y</b>"
// the y is still bold.
struct Style {
  std::vector<Color> colours;
  int bold = 0;
};

// Decodes one code point of valid UTF-8 (the splitter's output) and its byte length.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text counts as one byte, so nothing is read past the end
  // and callers still advance.
  if (i + length > s.size()) length = 1;
  if (length == 1) return b;
  // Drops the length bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F,
  // leaving 2; the next two bytes add six bits each, giving 0x20AC.
  char32_t cp = b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
// Variation selectors, the enclosing keycap, skin tones and tag characters: they change the code
// point before them.
bool Extends(char32_t cp) {
  return cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

// Splits an emoji run into clusters: modifiers, keycaps and tags stay with their base, a ZWJ
// joins the next code point, and regional indicators pair into flags.
std::vector<std::string> EmojiClusters(std::string_view run) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < run.size()) {
    const size_t start = i;
    size_t len = 0;
    const char32_t first = Decode(run, i, len);
    i += len;
    // Lets a cluster take just one partner, so four regional indicators in a row give two flags.
    bool pairedFlag = false;
    while (i < run.size()) {
      const char32_t next = Decode(run, i, len);
      if (Extends(next)) {
        i += len;
      } else if (next == 0x200D && i + len < run.size()) {
        i += len;
        Decode(run, i, len);
        i += len;
      } else if (IsRegionalIndicator(first) && IsRegionalIndicator(next) && !pairedFlag) {
        pairedFlag = true;
        i += len;
      } else {
        break;
      }
    }
    out.emplace_back(run.substr(start, i - start));
  }
  return out;
}

void AddPlain(std::string_view text, const Style& style, std::vector<TextElement>& out) {
  TextElement base;
  if (!style.colours.empty()) base.colour = style.colours.back();
  base.bold = style.bold > 0;
  for (const FontRun& run : FontRunSplitter::Split(text)) {
    if (run.font == RunFont::Emoji) {
      for (std::string& cluster : EmojiClusters(run.text)) {
        TextElement e = base;
        e.kind = TextElementKind::Emoji;
        e.text = std::move(cluster);
        out.push_back(std::move(e));
      }
      continue;
    }
    size_t i = 0;
    while (i < run.text.size()) {
      size_t len = 0;
      const char32_t cp = Decode(run.text, i, len);
      TextElement e = base;
      e.kind = cp == '\n' ? TextElementKind::LineBreak : (cp == ' ' || cp == '\t') ? TextElementKind::Space
                                                                                    : TextElementKind::Glyph;
      // A tab is stored as a single space, so its text differs from the source.
      e.text = cp == '\t' ? " " : run.text.substr(i, len);
      out.push_back(std::move(e));
      i += len;
    }
  }
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be a number: "3x" fails, though value already holds 3 by then, so
// use it only on true. A minus sign is accepted.
bool ParseInt(std::string_view s, int& value) {
  s = Trim(s);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseColour(std::string_view s, Color& colour) {
  s = Trim(s);
  const std::string name = Lower(s);
  struct Named {
    const char* name;
    Color colour;
  };
  static const Named named[] = {{"white", Color::white}, {"black", Color::black}, {"red", Color::red},
                                {"green", Color::green}, {"blue", Color::blue},   {"yellow", Color::yellow}};
  for (const Named& n : named)
    if (name == n.name) return colour = n.colour, true;
  // The lengths include the '#': six digits, or eight with alpha.
  if (s.size() != 7 && s.size() != 9) return false;
  if (s.front() != '#') return false;
  uint32_t rgba = 0;
  const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), rgba, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // Without alpha digits the colour is opaque: FF8000 becomes FF8000FF.
  if (s.size() == 7) rgba = rgba << 8 | 0xFF;
  colour = Color::FromRGBA32(rgba);
  return true;
}

// Applies one tag's body (between the brackets); false when it is no tag this parser knows.
bool ApplyTag(std::string_view body, Style& style, std::vector<TextElement>& out) {
  // Lowercasing keeps the byte count, so prefixes matched here can be cut from body by the same
  // offsets. A tag that is refused leaves style and out unchanged.
  const std::string lower = Lower(body);
  if (lower == "b") return ++style.bold, true;
  // The depth stops at zero, so a stray closing tag does not cancel a later opening one.
  if (lower == "/b") return style.bold = style.bold > 0 ? style.bold - 1 : 0, true;
  if (lower == "/color") {
    if (!style.colours.empty()) style.colours.pop_back();
    return true;
  }
  if (lower.rfind("color=", 0) == 0) {
    Color c;
    if (!ParseColour(body.substr(6), c)) return false;
    style.colours.push_back(c);
    return true;
  }
  int index = -1;
  const bool sprite = (lower.rfind("sprite index=", 0) == 0 && ParseInt(body.substr(13), index)) ||
                      (lower.rfind("sprite=", 0) == 0 && ParseInt(body.substr(7), index));
  if (!sprite) return false;
  TextElement e;
  e.kind = TextElementKind::Sprite;
  e.spriteIndex = index;
  if (!style.colours.empty()) e.colour = style.colours.back();
  out.push_back(std::move(e));
  return true;
}

}  // namespace

std::vector<TextElement> RichTextParser::Parse(std::string_view text, bool richText) {
  std::vector<TextElement> out;
  Style style;
  std::string plain;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = richText ? text.find('<', i) : std::string_view::npos;
    if (open == std::string_view::npos) {
      plain.append(text.substr(i));
      break;
    }
    plain.append(text.substr(i, open - i));
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) {
      plain.append(text.substr(open));
      break;
    }
    // ApplyTag changes style in place, but the gathered text came before the tag and needs the old
    // one. The tag's own output waits in tagOutput so that a sprite lands after that text.
    Style before = style;
    std::vector<TextElement> tagOutput;
    if (ApplyTag(text.substr(open + 1, close - open - 1), style, tagOutput)) {
      AddPlain(plain, before, out);
      plain.clear();
      for (auto& e : tagOutput) out.push_back(std::move(e));
      i = close + 1;
    } else {
      // Not a tag: keep the bracket and read on from just after it.
      plain.push_back('<');
      // Resuming right after the bracket finds a real tag inside the failed one: in "a < b <b>c"
      // the body " b <b" is refused, then "<b>" is read.
      i = open + 1;
    }
  }
  AddPlain(plain, style, out);
  return out;
}

}  // namespace engine
