#include "engine/data/SceneFiles.h"

#include <fmt/format.h>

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

Json ReadScene(const std::string& sceneName) {
  std::string key = SceneFiles::PathOf(sceneName);
  std::string display = AssetPath::Display(key);
  if (!AssetPath::Exists(key))
    throw DataError(display, "", fmt::format("missing scene: there is no file for the scene '{}'", sceneName));
  return JsonFile::Read(AssetPath::Absolute(key), display);
}

}  // namespace

std::string SceneFiles::PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".scene.json"; }

void SceneFiles::LoadInto(const std::string& sceneName) {
  LoadTransaction::Run([&] {
    Json doc = ReadScene(sceneName);
    ObjectFileLoader::Load(doc, AssetPath::Display(PathOf(sceneName)), ObjectFileLoader::Mode::Scene);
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
  LoadedObjects loaded = LoadTransaction::Run([&] {
    Json doc = ReadScene(sceneName);
    return ObjectFileLoader::Load(doc, AssetPath::Display(PathOf(sceneName)), ObjectFileLoader::Mode::Check);
  });
  for (auto& root : loaded.roots) Object::DestroyImmediate(root.get());
}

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
