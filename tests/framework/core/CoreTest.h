#pragma once
// Fixture for framework-core tests: a fresh engine and fresh static services per test, and a
// preference file of its own that records what every flush wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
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

namespace coretest {

// The decoded content of a preference file, or nothing when there is none.
inline std::optional<engine::PrefsEntries> ReadPrefsFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  return engine::PrefsCodec::Decode(text.str(), error);
}

// A registered field of an object, reached the way the data files reach it (private ones too).
template <class V>
V& FieldOf(engine::Object& object, const std::string& name) {
  const engine::FieldInfo* field = engine::TypeRegistry::TypeOf(object)->FindField(name);
  if (!field || !field->address || field->valueType != typeid(V)) throw std::logic_error("no field " + name);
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
  void SetUp() override {
    Reset();
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / fmt::format("core-prefs-{:08x}{:08x}", random(), random());
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "prefs.json";
    OpenPrefs();
  }
  void TearDown() override {
    engine::PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
    engine::PlayerPrefs::Close();
    Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static void Reset() {
    engine::Engine::ResetForTests();
    Solvane::Wallet::ResetForTests();
    Solvane::ServiceLocator::Clear();
    Solvane::LabelRegistry::ClearAll();
    SaveService::ResetForTests();
    EncryptedPrefsService::ResetForTests();
  }

  // Closes the store (writing what is pending) and opens it again, as a restart would.
  void ReopenPrefs() {
    engine::PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
    engine::PlayerPrefs::Close();
    OpenPrefs();
  }

  // What the file on disk holds now, i.e. what the last flush wrote.
  std::optional<engine::PrefsEntries> OnDisk() const { return ReadPrefsFile(file_); }
  // The decoded content of every flush, in order.
  const std::vector<engine::PrefsEntries>& Flushes() const { return flushes_; }

 private:
  void OpenPrefs() {
    engine::PlayerPrefs::Open(file_);
    engine::PlayerPrefs::SetBeforeRenameHookForTesting([this](const std::filesystem::path& temp) {
      if (auto entries = ReadPrefsFile(temp)) flushes_.push_back(*entries);
    });
  }

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::vector<engine::PrefsEntries> flushes_;
};

}  // namespace coretest
