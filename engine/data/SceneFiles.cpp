#include "engine/data/SceneFiles.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <ctime>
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
  timespec modified{};
  off_t size = 0;
  std::shared_ptr<const Json> doc;
  bool checked = false;
};

std::map<std::string, CachedScene>& Cache() {
  static std::map<std::string, CachedScene> cache;
  return cache;
}

constexpr time_t kSettledSeconds = 2;

// One status call tells whether the file is there, and whether it is still the one read.
CachedScene& ReadScene(const std::string& sceneName) {
  std::string key = SceneFiles::PathOf(sceneName);
  const std::filesystem::path file = AssetPath::Absolute(key);
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    throw DataError(AssetPath::Display(key), "",
                    fmt::format("missing scene: there is no file for the scene '{}'", sceneName));
  const timespec modified = info.st_mtim;
  const bool settled = modified.tv_sec + kSettledSeconds < std::time(nullptr);
  CachedScene& entry = Cache()[file.string()];
  if (settled && entry.doc && entry.modified.tv_sec == modified.tv_sec &&
      entry.modified.tv_nsec == modified.tv_nsec && entry.size == info.st_size)
    return entry;
  const std::string display = AssetPath::Display(key);
  entry = {};
  entry.doc = std::make_shared<const Json>(JsonFile::Read(file, display));
  if (settled) {
    entry.modified = modified;
    entry.size = info.st_size;
  }
  return entry;
}

// The parsed file, checked once as it now is.
std::shared_ptr<const Json> Checked(const std::string& sceneName) {
  CachedScene& entry = ReadScene(sceneName);
  const std::shared_ptr<const Json> doc = entry.doc;
  if (entry.checked) return doc;
  const std::string display = AssetPath::Display(SceneFiles::PathOf(sceneName));
  LoadedObjects loaded =
      LoadTransaction::Run([&] { return ObjectFileLoader::Load(*doc, display, ObjectFileLoader::Mode::Check); });
  for (auto& root : loaded.roots) Object::DestroyImmediate(root.get());
  // Only the file as it was read counts as checked.
  entry.checked = entry.doc == doc;
  return doc;
}

void Build(const std::string& sceneName, const Json& doc) {
  const std::string display = AssetPath::Display(SceneFiles::PathOf(sceneName));
  LoadTransaction::Run([&] { ObjectFileLoader::Load(doc, display, ObjectFileLoader::Mode::Scene); });
}

}  // namespace

std::string SceneFiles::PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".scene.json"; }

void SceneFiles::LoadInto(const std::string& sceneName) {
  const std::shared_ptr<const Json> doc = ReadScene(sceneName).doc;
  Build(sceneName, *doc);
}

SceneManager::SceneBuilder SceneFiles::Source(const std::string& sceneName) {
  // Checked before the current scene is unloaded, so a broken file leaves the game where it was;
  // the file built is the one checked, without asking the file system again.
  std::shared_ptr<const Json> doc;
  try {
    doc = Checked(sceneName);
  } catch (const DataError& e) {
    Log::Error(e.what());
    return nullptr;
  }
  return [sceneName, doc](Scene) {
    try {
      Build(sceneName, *doc);
      return true;
    } catch (const DataError& e) {
      Log::Error(e.what());
      return false;
    }
  };
}

void SceneFiles::Validate(const std::string& sceneName) { Checked(sceneName); }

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
