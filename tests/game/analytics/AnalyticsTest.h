#pragma once
// Fixture for the analytics and rewarded-video tests: a fresh engine, fresh static services and
// stand-in SDKs, and a preference file of its own whose content on disk can be read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/analytics/Analytics.h"
#include "sdk/ads/PublisherAdsSdk.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GeneralAnalyticsSdk.h"
#include "sdk/analytics/PublisherAnalyticsSdk.h"
#include "support/PrefsFolder.h"
#include "support/Statics.h"

namespace analyticstest {

// A registered field of an object, reached the way the data files reach it (private ones too).
template <class V>
V& FieldOf(engine::Object& object, const std::string& name) {
  const engine::FieldInfo* field = engine::TypeRegistry::TypeOf(object)->FindField(name);
  if (!field || !field->HasAddress() || field->valueType != typeid(V)) throw std::logic_error("no field " + name);
  return *static_cast<V*>(field->address(static_cast<void*>(&object)));
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() { testsupport::ResetStatics(); }

  const std::filesystem::path& Dir() const { return prefs_.path(); }
  std::filesystem::path PrefsFile() const { return prefs_.PrefsFile(); }

  // The int stored on disk under `key` by the last flush, if any.
  std::optional<int> OnDisk(const std::string& key) const {
    auto entries = prefs_.Stored();
    if (!entries) return std::nullopt;
    auto it = entries->find(key);
    if (it == entries->end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
  }

 private:
  testsupport::PrefsFolder prefs_{"analytics"};
};

}  // namespace analyticstest
