#include "engine/data/SceneFiles.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetPath.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadTransaction.h"
#include "engine/data/ObjectFileLoader.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A scene is checked at start-up and again before every load, then built: the parsed file is
// kept, with whether it passed the check, for as long as the file stays as it was. A file
// changed within the last seconds is read again each time, so an edit is never missed
// within the file system's time resolution.
struct CachedScene {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  std::shared_ptr<const Json> doc;
  bool checked = false;
};

std::map<std::string, CachedScene>& Cache() {
  static std::map<std::string, CachedScene> cache;
  return cache;
}

constexpr auto kSettled = std::chrono::seconds(2);

CachedScene& ReadScene(const std::string& sceneName) {
  std::string key = SceneFiles::PathOf(sceneName);
  std::string display = AssetPath::Display(key);
  if (!AssetPath::Exists(key))
    throw DataError(display, "", fmt::format("missing scene: there is no file for the scene '{}'", sceneName));
  const std::filesystem::path file = AssetPath::Absolute(key);
  std::error_code ec;
  const auto modified = std::filesystem::last_write_time(file, ec);
  const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
  const bool settled = !ec && modified + kSettled < std::filesystem::file_time_type::clock::now();
  CachedScene& entry = Cache()[file.string()];
  if (settled && entry.doc && entry.modified == modified && entry.size == size) return entry;
  entry = {};
  entry.doc = std::make_shared<const Json>(JsonFile::Read(file, display));
  if (settled) {
    entry.modified = modified;
    entry.size = size;
  }
  return entry;
}

}  // namespace

std::string SceneFiles::PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".scene.json"; }

void SceneFiles::LoadInto(const std::string& sceneName) {
  LoadTransaction::Run([&] {
    std::shared_ptr<const Json> doc = ReadScene(sceneName).doc;
    ObjectFileLoader::Load(*doc, AssetPath::Display(PathOf(sceneName)), ObjectFileLoader::Mode::Scene);
  });
}

SceneManager::SceneBuilder SceneFiles::Source(const std::string& sceneName) {
  // Checked before the current scene is unloaded, so a broken file leaves the game where it was.
  try {
    Validate(sceneName);
  } catch (const DataError& e) {
    Log::Error(e.what());
    return nullptr;
  }
  return [sceneName](Scene) {
    try {
      LoadInto(sceneName);
      return true;
    } catch (const DataError& e) {
      Log::Error(e.what());
      return false;
    }
  };
}

void SceneFiles::Validate(const std::string& sceneName) {
  CachedScene& entry = ReadScene(sceneName);
  if (entry.checked) return;
  const std::shared_ptr<const Json> doc = entry.doc;
  LoadedObjects loaded = LoadTransaction::Run([&] {
    return ObjectFileLoader::Load(*doc, AssetPath::Display(PathOf(sceneName)), ObjectFileLoader::Mode::Check);
  });
  for (auto& root : loaded.roots) Object::DestroyImmediate(root.get());
  // Only the file as it was read counts as checked.
  entry.checked = entry.doc == doc;
}

void SceneFiles::ForgetCache() { Cache().clear(); }

std::vector<std::string> SceneFiles::ReadBuildList() {
  std::string key = BuildListPath();
  std::string display = AssetPath::Display(key);
  if (!AssetPath::Exists(key)) throw DataError(display, "", "missing build list: there is no such file");
  Json doc = JsonFile::Read(AssetPath::Absolute(key), display);
  ReadContext ctx(display);
  ctx.Expect(doc.is_object() && doc.contains("scenes"), doc, "an object {\"scenes\": [...]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "scenes") {
      auto guard = ctx.Enter(it.key());
      ctx.Fail("unknown member of the build list (scenes)");
    }
  auto guard = ctx.Enter("scenes");
  std::vector<std::string> scenes;
  FieldCodec<std::vector<std::string>>::Read(doc["scenes"], scenes, ctx);
  return scenes;
}

void SceneFiles::ApplyBuildList() { SceneManager::SetBuildList(ReadBuildList()); }

}  // namespace engine
