#pragma once
// A fresh folder of its own under the system's temporary directory, for preference files, logs
// and scratch assets; removed with everything in it when the object goes.
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempDataFolder {
 public:
  explicit TempDataFolder(std::string_view purpose = "test") {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / fmt::format("{}-{:08x}{:08x}", purpose, random(), random());
    std::filesystem::create_directories(path_);
  }
  ~TempDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // A text file under the folder, its folders made as needed.
  void Write(const std::filesystem::path& name, const std::string& text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
