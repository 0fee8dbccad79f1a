#pragma once
// Reads the level progress straight from the preference file, and keeps what every flush wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsCodec.h"
#include "support/TempDataFolder.h"

namespace gamelooptest {

// "LEVEL_INDEX=<n> SUB_LEVEL_INDEX=<n>", "-" for an absent key.
inline std::string StoredProgressIn(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "no file";
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto entries = engine::PrefsCodec::Decode(text.str(), error);
  if (!entries) return "unreadable: " + error;
  auto show = [&](const char* key) -> std::string {
    auto it = entries->find(key);
    if (it == entries->end()) return "-";
    const int* value = std::get_if<int>(&it->second);
    return value ? std::to_string(*value) : "not an int";
  };
  return fmt::format("LEVEL_INDEX={} SUB_LEVEL_INDEX={}", show("LEVEL_INDEX"), show("SUB_LEVEL_INDEX"));
}

// A preference file of its own in a fresh folder; records the content of every save.
class PrefsFile {
 public:
  PrefsFile() = default;
  ~PrefsFile() {
    engine::PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
    engine::PlayerPrefs::Close();
  }
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Writes the given progress to the file, as an earlier run would have, and opens it.
  void Seed(std::optional<int> level, std::optional<int> subLevel) {
    engine::PlayerPrefs::Open(file_);
    if (level) engine::PlayerPrefs::SetInt("LEVEL_INDEX", *level);
    if (subLevel) engine::PlayerPrefs::SetInt("SUB_LEVEL_INDEX", *subLevel);
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(file_);
    engine::PlayerPrefs::SetBeforeRenameHookForTesting(
        [this](const std::filesystem::path& temp) { flushes_.push_back(StoredProgressIn(temp)); });
  }

  const std::filesystem::path& path() const { return file_; }
  std::string Stored() const { return StoredProgressIn(file_); }
  const std::vector<std::string>& Flushes() const { return flushes_; }

 private:
  testsupport::TempDataFolder folder_{"gameloop-prefs"};
  std::filesystem::path file_ = folder_ / "prefs.json";
  std::vector<std::string> flushes_;
};

}  // namespace gamelooptest
