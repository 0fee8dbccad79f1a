/*
 * Builds new strings from names and ids and leaves the input untouched. Most formatting is a chain
 * of small passes: Replace swaps single characters, UnicodeText does the casing, and
 * SplitCamelHumps finds word borders inside a word. The order of the passes matters, because the
 * spaces tell the casing step where words begin.
 */
#include "framework/helpers/StringHelper.h"

#include "framework/helpers/UnicodeText.h"

namespace Solvane {

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Works byte by byte, which is sound for UTF-8 as long as `from` is ASCII: bytes of a multi-byte
// character are never ASCII values. An empty `to` deletes the character.
std::string StringHelper::Replace(std::string_view text, char from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  return out;
}

std::string StringHelper::FormatId(std::string_view id) { return Replace(UnicodeText::ToUpper(id), ' ', "_"); }

std::string StringHelper::FormatShaderProperty(std::string_view id) { return "_" + RemoveSpaces(id); }

std::string StringHelper::FormatToPascalCase(std::string_view name) {
  if (name.empty()) return {};
  // Spaces go last, since title casing needs them: "HEART BREAK" becomes "heart break", "Heart
  // Break", then "HeartBreak".
  return RemoveSpaces(UnicodeText::ToTitleCase(UnicodeText::ToLower(name)));
}

std::string StringHelper::FormatToTitleCase(std::string_view id) {
  if (id.empty()) return {};
  std::string spaced = Replace(Replace(id, '_', " "), '-', " ");
  return UnicodeText::ToTitleCase(SplitCamelHumps(spaced));
}

// A space between a lower-case ASCII letter and the upper-case ASCII letter after it.
std::string StringHelper::SplitCamelHumps(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // The upper-case letter is consumed here too; it can't be the lower-case half of another pair,
    // so none is missed: "aBcD" gives "a Bc D".
    if (i + 1 < text.size() && IsLower(text[i]) && IsUpper(text[i + 1])) {
      out += ' ';
      out += text[++i];
    }
  }
  return out;
}

std::string StringHelper::RemoveSuffix(std::string_view typeName, std::string_view suffix) {
  if (typeName.empty()) return {};
  // Removes one occurrence at most; an empty suffix matches and removes nothing.
  if (typeName.ends_with(suffix)) typeName.remove_suffix(suffix.size());
  return std::string(typeName);
}

std::string StringHelper::RemovePrefix(std::string_view name, std::string_view prefix) {
  if (name.empty()) return {};
  if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
  return std::string(name);
}

std::string StringHelper::RemoveUnderscore(std::string_view name) { return Replace(name, '_', " "); }

std::string StringHelper::RemoveSpaces(std::string_view name) { return Replace(name, ' ', ""); }

std::string StringHelper::AddPrefix(std::string_view name, std::string_view prefix) {
  std::string out(prefix);
  out += name;
  return out;
}

std::string StringHelper::AddSuffix(std::string_view name, std::string_view suffix) {
  std::string out(name);
  out += suffix;
  return out;
}

}  // namespace Solvane
