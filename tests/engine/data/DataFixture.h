#pragma once
// A fresh engine per test with the data layer on the fixture assets, and a throw-away assets
// folder for tests that need broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/DataLayer.h"
#include "support/Statics.h"
#include "support/TempDataFolder.h"

namespace datatest {

inline std::filesystem::path FixturesRoot() {
  return std::filesystem::path(EMOJI_SOURCE_DIR) / "tests/engine/data/fixtures";
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::DataLayer::Initialize(FixturesRoot());
    Journal().clear();
  }
  void TearDown() override {
    testsupport::ResetStatics();
    Journal().clear();
  }
};

// An "assets" folder of its own under the temporary directory, removed afterwards.
class ScratchAssets {
 public:
  ScratchAssets() {
    std::filesystem::create_directories(root_);
    engine::DataLayer::Initialize(root_);
  }
  ~ScratchAssets() { engine::DataLayer::Initialize(FixturesRoot()); }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  void Write(const std::string& path, const std::string& text) const {
    folder_.Write("assets" / std::filesystem::path(path), text);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  testsupport::TempDataFolder folder_{"engine-data"};
  const std::filesystem::path root_ = folder_ / "assets";
};

}  // namespace datatest
