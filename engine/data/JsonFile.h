#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace engine {

// Reading JSON text with errors that name the file, the line and the column.
class JsonFile {
 public:
  static Json Read(const std::filesystem::path& file, const std::string& displayName);
  // Nothing when no regular file is there, so a caller can name what is missing without
  // looking the path up twice; any other failure throws as Read does.
  static std::optional<Json> ReadIfPresent(const std::filesystem::path& file, const std::string& displayName);
  // The same for a file under the assets root (AssetPath's relative path).
  static std::optional<Json> ReadAssetIfPresent(const std::string& path, const std::string& displayName);
  static Json Parse(std::string_view text, const std::string& displayName);
};

}  // namespace engine
