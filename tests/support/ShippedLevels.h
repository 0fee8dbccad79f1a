#pragma once
// The shipped catalogue as its files describe it, read straight from the JSON so that tests can
// list one case per level or board before anything boots.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct ShippedLevel {
  int index = 0;                    // 0-based catalogue index
  std::string file;                 // the level asset, relative to the assets root
  std::vector<std::string> boards;  // board templates in play order: one, or one per step
  bool composite = false;
};

// Test names and messages show the level by its file, not its bytes.
inline void PrintTo(const ShippedLevel& level, std::ostream* out) { *out << level.file; }

inline std::filesystem::path ShippedAssetsRoot() { return std::filesystem::path(EMOJI_SOURCE_DIR) / "assets"; }

inline nlohmann::json ReadShippedJson(const std::string& path) {
  std::ifstream in(ShippedAssetsRoot() / path);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

inline std::vector<ShippedLevel> ReadShippedLevels() {
  std::vector<ShippedLevel> levels;
  const nlohmann::json catalogue = ReadShippedJson("levels/LevelCatalog.asset.json");
  if (catalogue.is_discarded()) return levels;
  for (const auto& path : catalogue["fields"]["levels"]) {
    ShippedLevel level;
    level.index = static_cast<int>(levels.size());
    level.file = path.get<std::string>();
    const nlohmann::json data = ReadShippedJson(level.file);
    level.composite = data.value("type", "") == "CompositeLevelDataSO";
    const auto prefabOf = [](const nlohmann::json& d) { return d["fields"].value("levelPrefab", ""); };
    if (level.composite) {
      for (const auto& step : data["fields"]["subLevels"])
        level.boards.push_back(prefabOf(ReadShippedJson(step.get<std::string>())));
    } else {
      level.boards.push_back(prefabOf(data));
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace testsupport
