#include "framework/helpers/StringHelper.h"

namespace Solvane {

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of multi-byte UTF-8 characters count as caseless letters, so they never split a word.
bool IsLetter(char c) { return IsLower(c) || IsUpper(c) || static_cast<unsigned char>(c) >= 0x80; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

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

std::string StringHelper::FormatId(std::string_view id) {
  std::string upper(id);
  for (char& c : upper) c = ToUpper(c);
  return Replace(upper, ' ', "_");
}

std::string StringHelper::FormatShaderProperty(std::string_view id) { return "_" + RemoveSpaces(id); }

std::string StringHelper::FormatToPascalCase(std::string_view name) {
  if (name.empty()) return {};
  std::string lower(name);
  for (char& c : lower) c = ToLower(c);
  return RemoveSpaces(TitleCase(lower));
}

std::string StringHelper::FormatToTitleCase(std::string_view id) {
  if (id.empty()) return {};
  std::string spaced = Replace(Replace(id, '_', " "), '-', " ");
  return TitleCase(SplitCamelHumps(spaced));
}

// A space between a lower-case letter and the upper-case letter after it.
std::string StringHelper::SplitCamelHumps(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (i + 1 < text.size() && IsLower(text[i]) && IsUpper(text[i + 1])) {
      out += ' ';
      out += text[++i];
    }
  }
  return out;
}

// A word starts at a letter and runs over letters and digits; words without a lower-case
// letter (acronyms) stay as they are.
std::string StringHelper::TitleCase(std::string_view text) {
  std::string out(text);
  size_t i = 0;
  while (i < out.size()) {
    if (!IsLetter(out[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    bool hasLower = false;
    while (end < out.size() && (IsLetter(out[end]) || IsDigit(out[end]))) hasLower |= IsLower(out[end++]);
    if (hasLower) {
      out[i] = ToUpper(out[i]);
      for (size_t k = i + 1; k < end; ++k) out[k] = ToLower(out[k]);
    }
    i = end;
  }
  return out;
}

std::string StringHelper::RemoveSuffix(std::string_view typeName, std::string_view suffix) {
  if (typeName.empty()) return {};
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
