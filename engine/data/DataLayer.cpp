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
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool initialized = false;
bool shutdownHookAdded = false;

void RegisterEngineTypes() {
  Register<Object, void>("Object").Abstract();
  Register<GameObject, Object>("GameObject").Method("SetActive", &GameObject::SetActive);
  Register<Component, Object>("Component").Abstract();
  Register<Behaviour, Component>("Behaviour").Abstract().Method("SetEnabled", &Behaviour::setEnabled);
  Register<Transform, Component>("Transform")
      .Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::setLocalScale);
  Register<ScriptableObject, Object>("ScriptableObject").Abstract();
}

// Data files under the root, sorted so a failure is reported the same way on every machine.
std::vector<std::string> FilesOfKind(AssetPath::Kind kind) {
  std::vector<std::string> out;
  std::error_code ec;
  auto root = AssetPath::Root();
  if (!std::filesystem::is_directory(root, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
    if (AssetPath::KindOf(rel) == kind) out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void DataLayer::Initialize(const std::filesystem::path& assetsRoot) {
  AssetPath::SetRoot(assetsRoot);
  RegisterEngineTypes();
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
  for (const std::string& path : FilesOfKind(AssetPath::Kind::Asset)) Assets::LoadAsset(path);
  for (const std::string& path : FilesOfKind(AssetPath::Kind::Template)) Assets::LoadTemplate(path);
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

void DataLayer::ForgetLoadedData() { Assets::ForgetAll(); }

}  // namespace engine
