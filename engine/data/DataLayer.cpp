#include "engine/data/DataLayer.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetPath.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/HierarchyCloner.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/ScriptableObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool initialized = false;
bool shutdownHookAdded = false;

// The asset and template files under the root, from one walk of the folder, each list sorted
// so a failure is reported the same way on every machine.
struct DataFiles {
  std::vector<std::string> assets;
  std::vector<std::string> templates;
};

DataFiles FindDataFiles() {
  DataFiles out;
  std::error_code ec;
  auto root = AssetPath::Root();
  if (!std::filesystem::is_directory(root, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Lexically: the walk's paths start with the root, and resolving links costs a system call
    // per folder of every path.
    std::string rel = it->path().lexically_relative(root).generic_string();
    switch (AssetPath::KindOf(rel)) {
      case AssetPath::Kind::Asset: out.assets.push_back(std::move(rel)); break;
      case AssetPath::Kind::Template: out.templates.push_back(std::move(rel)); break;
      default: break;
    }
  }
  std::sort(out.assets.begin(), out.assets.end());
  std::sort(out.templates.begin(), out.templates.end());
  return out;
}

}  // namespace

void DataLayer::Initialize(const std::filesystem::path& assetsRoot) {
  AssetPath::SetRoot(assetsRoot);
  SetTypeTestHook(&TypeRegistry::TypeTest);
  SetTypeOfHook(static_cast<const TypeInfo* (*)(const std::type_info&)>(&TypeRegistry::Find));
  HierarchyCloner::Install();
  SceneManager::SetDefaultSource(&SceneFiles::Source);
  if (!shutdownHookAdded) {
    shutdownHookAdded = true;
    Engine::AddShutdownHook(&DataLayer::ForgetLoadedData);
  }
  initialized = true;
}

bool DataLayer::Initialized() { return initialized; }

void DataLayer::LoadAll() {
  SceneFiles::ApplyBuildList();
  for (const std::string& scene : SceneManager::BuildList()) SceneFiles::Validate(scene);
  const DataFiles files = FindDataFiles();
  for (const std::string& path : files.assets) Assets::LoadAsset(path);
  for (const std::string& path : files.templates) Assets::LoadTemplate(path);
}

bool DataLayer::LoadAllOrReport() {
  try {
    LoadAll();
    return true;
  } catch (const DataError& e) {
    Log::Error(std::string("The game data cannot be loaded: ") + e.what());
    return false;
  }
}

void DataLayer::ForgetLoadedData() {
  Assets::ForgetAll();
  SceneFiles::ForgetCache();
}

}  // namespace engine
