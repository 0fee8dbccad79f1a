#pragma once
// A fresh engine per test with the data layer on the fixture assets, and a throw-away assets
// folder for tests that need broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/DataLayer.h"

namespace datatest {

inline std::filesystem::path FixturesRoot() {
  return std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/engine/data/fixtures";
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::ResetForTests();
    engine::DataLayer::Initialize(FixturesRoot());
    Journal().clear();
  }
  void TearDown() override {
    engine::Engine::ResetForTests();
    Journal().clear();
  }
};

// An "assets" folder of its own under the temporary directory, removed afterwards.
class ScratchAssets {
 public:
  ScratchAssets() {
    base_ = std::filesystem::temp_directory_path() /
            ("engine-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    root_ = base_ / "assets";
    std::filesystem::create_directories(root_);
    engine::DataLayer::Initialize(root_);
  }
  ~ScratchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
    engine::DataLayer::Initialize(FixturesRoot());
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  void Write(const std::string& path, const std::string& text) const {
    auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path base_;
  std::filesystem::path root_;
};

}  // namespace datatest
