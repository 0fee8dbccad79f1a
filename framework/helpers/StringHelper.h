#pragma once
// The framework's one way of writing ids ("Heart Break" and "HEART_BREAK" give one key), and
// small name transformations. Casing follows Unicode (UTF-8 text); ASCII maps as the plain letters.
#include <string>
#include <string_view>

namespace Solvane {

class StringHelper {
 public:
  // Upper case, every space an underscore.
  static std::string FormatId(std::string_view id);
  // "_" followed by the id without spaces.
  static std::string FormatShaderProperty(std::string_view id);
  static std::string FormatToPascalCase(std::string_view name);
  // "player_health-bar" -> "Player Health Bar", "maxHealth" -> "Max Health".
  static std::string FormatToTitleCase(std::string_view id);
  static std::string RemoveSuffix(std::string_view typeName, std::string_view suffix);
  static std::string RemovePrefix(std::string_view name, std::string_view prefix);
  // Underscores become spaces.
  static std::string RemoveUnderscore(std::string_view name);
  static std::string RemoveSpaces(std::string_view name);
  static std::string AddPrefix(std::string_view name, std::string_view prefix);
  static std::string AddSuffix(std::string_view name, std::string_view suffix);

 private:
  static std::string Replace(std::string_view text, char from, std::string_view to);
  static std::string SplitCamelHumps(std::string_view text);
};

}  // namespace Solvane
