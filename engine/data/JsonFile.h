#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/Json.h"

namespace engine {

// Reading JSON text with errors that name the file, the line and the column.
class JsonFile {
 public:
  static Json Read(const std::filesystem::path& file, const std::string& displayName);
  // Nothing when no regular file is there, so a caller can name what is missing without
  // looking the path up twice; any other failure throws as Read does.
  static std::optional<Json> ReadIfPresent(const std::filesystem::path& file, const std::string& displayName);
  static Json Parse(const std::string& text, const std::string& displayName);
};

}  // namespace engine
