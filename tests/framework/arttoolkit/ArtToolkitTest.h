#pragma once
// Fixture for art-toolkit tests: a fresh engine and static services per test, and a throw-away
// assets folder, so assets are written and loaded as data files with their registered fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/data/JsonUtility.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/Colors.h"
#include "framework/arttoolkit/Particles.h"
#include "support/Statics.h"
#include "support/TempDataFolder.h"

namespace arttoolkittest {

class ArtToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    std::filesystem::create_directories(root_);
    engine::DataLayer::Initialize(root_);
  }
  void TearDown() override { Reset(); }

  static void Reset() { testsupport::ResetStatics(); }

  void Write(const std::string& path, const std::string& text) const {
    folder_.Write("assets" / std::filesystem::path(path), text);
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
  testsupport::TempDataFolder folder_{"arttoolkit"};
  const std::filesystem::path root_ = folder_ / "assets";
};

}  // namespace arttoolkittest
