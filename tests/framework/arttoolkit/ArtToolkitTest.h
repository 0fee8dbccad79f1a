#pragma once
// Fixture for art-toolkit tests: a fresh engine and static services per test, and a throw-away
// assets folder, so assets are written and loaded as data files with their registered fields.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/data/JsonUtility.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/Colors.h"
#include "framework/arttoolkit/Particles.h"

namespace arttoolkittest {

class ArtToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    root_ = std::filesystem::temp_directory_path() /
            ("arttoolkit-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)) / "assets";
    std::filesystem::create_directories(root_);
    engine::DataLayer::Initialize(root_);
  }
  void TearDown() override {
    Reset();
    std::error_code ec;
    std::filesystem::remove_all(root_.parent_path(), ec);
  }

  static void Reset() {
    engine::Engine::ResetForTests();
    Solvane::ArtToolkit::Animations::ResetForTests();
    Solvane::ArtToolkit::Colors::ResetForTests();
    Solvane::ArtToolkit::Particles::ResetForTests();
  }

  void Write(const std::string& path, const std::string& text) const {
    auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // An asset file of `type` with the given fields object, loaded.
  template <class T>
  engine::Ref<T> Asset(const std::string& path, const std::string& type, const std::string& fields = "{}") const {
    Write(path, R"({"type": ")" + type + R"(", "fields": )" + fields + "}");
    return engine::Assets::Load<T>(path);
  }

  // Private serialized fields of objects made in code are set the way data files set them.
  static void Fill(engine::Object& object, const std::string& json) { engine::JsonUtility::FromJsonOverwrite(json, object); }

  static void Frames(int count) { engine::Engine::StepFrames(count, 1.0 / 60.0); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

}  // namespace arttoolkittest
