#pragma once
// Fixture for framework-core tests: a fresh engine and fresh static services per test, and a
// preference file of its own that records what every flush wrote.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsCodec.h"
#include "framework/core/EncryptedPrefsService.h"
#include "framework/core/LabelRegistry.h"
#include "framework/core/SaveService.h"
#include "framework/core/ServiceLocator.h"
#include "framework/core/Wallet.h"
#include "support/PrefsFolder.h"
#include "support/Statics.h"

namespace coretest {

using testsupport::ReadPrefsFile;

// A registered field of an object, reached the way the data files reach it (private ones too).
template <class V>
V& FieldOf(engine::Object& object, const std::string& name) {
  const engine::FieldInfo* field = engine::TypeRegistry::TypeOf(object)->FindField(name);
  if (!field || !field->HasAddress() || field->valueType != typeid(V)) throw std::logic_error("no field " + name);
  return *static_cast<V*>(field->address(static_cast<void*>(&object)));
}

template <class T>
std::shared_ptr<T> MakeAsset(const std::string& name, const std::string& fields = "{}") {
  auto asset = engine::MakeObject<T>();
  asset->setName(name);
  engine::JsonUtility::FromJsonOverwrite(fields, *asset);
  return asset;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetStatics(); }
  void TearDown() override { testsupport::ResetStatics(); }

  // Closes the store (writing what is pending) and opens it again, as a restart would.
  void ReopenPrefs() { prefs_.Reopen(); }
  // What the file on disk holds now, i.e. what the last flush wrote.
  std::optional<engine::PrefsEntries> OnDisk() const { return prefs_.Stored(); }
  // The decoded content of every flush, in order.
  const std::vector<engine::PrefsEntries>& Flushes() const { return prefs_.Flushes(); }

 private:
  testsupport::PrefsFolder prefs_{"core-prefs", true};
};

}  // namespace coretest
