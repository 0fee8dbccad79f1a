#pragma once
#include <filesystem>
#include <string>

#include "engine/data/Json.h"

namespace engine {

// Reading JSON text with errors that name the file, the line and the column.
class JsonFile {
 public:
  static Json Read(const std::filesystem::path& file, const std::string& displayName);
  static Json Parse(const std::string& text, const std::string& displayName);
};

}  // namespace engine
