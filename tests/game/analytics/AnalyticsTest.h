#pragma once
// Fixture for the analytics and rewarded-video tests: a fresh engine, fresh static services and
// stand-in SDKs, and a preference file of its own whose content on disk can be read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsCodec.h"
#include "game/analytics/Analytics.h"
#include "sdk/ads/PublisherAdsSdk.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GeneralAnalyticsSdk.h"
#include "sdk/analytics/PublisherAnalyticsSdk.h"

namespace analyticstest {

// A registered field of an object, reached the way the data files reach it (private ones too).
template <class V>
V& FieldOf(engine::Object& object, const std::string& name) {
  const engine::FieldInfo* field = engine::TypeRegistry::TypeOf(object)->FindField(name);
  if (!field || !field->address || field->valueType != typeid(V)) throw std::logic_error("no field " + name);
  return *static_cast<V*>(field->address(static_cast<void*>(&object)));
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / fmt::format("analytics-{:08x}{:08x}", random(), random());
    std::filesystem::create_directories(dir_);
    engine::PlayerPrefs::Open(PrefsFile());
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static void Reset() {
    engine::Engine::ResetForTests();
    Solvane::Analytics::Analytics::ResetForTests();
    Sdk::GeneralAnalyticsSdk::ResetForTests();
    Sdk::PublisherAnalyticsSdk::ResetForTests();
    Sdk::PublisherAdsSdk::ResetForTests();
    Sdk::EventLog::ResetForTests();
  }

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path PrefsFile() const { return dir_ / "prefs.json"; }

  // The int stored on disk under `key` by the last flush, if any.
  std::optional<int> OnDisk(const std::string& key) const {
    std::ifstream in(PrefsFile(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto entries = engine::PrefsCodec::Decode(text.str(), error);
    if (!entries) return std::nullopt;
    auto it = entries->find(key);
    if (it == entries->end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace analyticstest
