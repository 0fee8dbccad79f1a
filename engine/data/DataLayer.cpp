#include "engine/data/DataLayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool IsDotOrDotDot(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// Lists the folder open at dirFd (which it closes) and the folders under it, by names relative
// to its folder, without following links to folders; a link to a regular file counts as the
// file. Each folder costs one open and its reads, each file none (the folder's entry types).
void Walk(int dirFd, const std::string& prefix, DataFiles& out) {
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return;
  }
  std::vector<std::string> folders;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (IsDotOrDotDot(name)) continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {  // a file system that does not say: ask it
      struct stat info {};
      if (::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
      folders.emplace_back(name);
      continue;
    }
    const AssetPath::Kind kind = AssetPath::KindOf(name);
    if (kind != AssetPath::Kind::Asset && kind != AssetPath::Kind::Template) continue;
    if (type == DT_LNK) {
      struct stat info {};
      if (::fstatat(::dirfd(dir), name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    } else if (type != DT_REG) {
      continue;
    }
    (kind == AssetPath::Kind::Asset ? out.assets : out.templates).push_back(prefix + name);
  }
  for (const std::string& folder : folders) {
    const int fd = ::openat(::dirfd(dir), folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) Walk(fd, prefix + folder + "/", out);
  }
  ::closedir(dir);
}

DataFiles FindDataFiles() {
  DataFiles out;
  if (AssetPath::Root().empty()) return out;
  const int root = AssetPath::Open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root >= 0) Walk(root, "", out);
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
  const AssetPath::HeldRoot held;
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
