/*
 * Maps data paths to files and display names through one root shared by the whole process. SetRoot
 * stores the folder and derives the display name from it; Absolute, Open, Exists and Display work
 * from these. While a HeldRoot lives, Open and Exists resolve against a shared descriptor of the
 * root folder, and fall back to joining root and path when there is none.
 */
#include "engine/data/AssetPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {

std::filesystem::path& RootPath() {
  static std::filesystem::path root;  // DataLayer::Initialize sets it
  return root;
}

// The root folder's name, which every error names a file by.
std::string& DisplayFolder() {
  static std::string folder;
  return folder;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// fd is -1 whenever no descriptor is open; holders counts the living HeldRoot objects, so nested
// ones share one descriptor.
struct Held {
  int fd = -1;
  int holders = 0;
};

Held& HeldState() {
  static Held held;
  return held;
}

// KindOf picks these by index, so their order is tied to its three tests.
constexpr std::string_view kExtensions[] = {".asset.json", ".template.json", ".scene.json"};

// True when every part between slashes is a plain name (no "", "." or ".."), which is what
// nearly every path in the data is: normalizing it would give it back unchanged.
bool AlreadyNormal(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  for (;;) {
    // The last part has no slash after it: find gives npos, which is clamped to the size and ends
    // the loop. For "a//b" the second part is empty, so the path needs normalizing.
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

}  // namespace

void AssetPath::SetRoot(std::filesystem::path root) {
  Held& held = HeldState();
  // The old descriptor must go before the root changes, or Open and Exists would keep resolving in
  // the old folder.
  if (held.fd >= 0) {
    ::close(held.fd);
    held.fd = -1;
  }
  RootPath() = std::move(root);
  DisplayFolder() = RootPath().filename().generic_string();
  // A trailing slash leaves the filename empty: "data/assets/" takes "assets" from the parent path
  // instead.
  if (DisplayFolder().empty()) DisplayFolder() = RootPath().parent_path().filename().generic_string();
  // Living holders carry over to the new root.
  if (held.holders > 0 && !RootPath().empty())
    held.fd = ::open(RootPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

AssetPath::HeldRoot::HeldRoot() {
  // The count rises even when the open fails; fd then stays -1 and lookups use the joined path.
  Held& held = HeldState();
  // Without a root, paths are the current folder's already.
  if (held.holders++ == 0 && !Root().empty()) held.fd = ::open(Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

AssetPath::HeldRoot::~HeldRoot() {
  Held& held = HeldState();
  if (--held.holders == 0 && held.fd >= 0) {
    ::close(held.fd);
    held.fd = -1;
  }
}

int AssetPath::Open(const std::string& path, int flags) {
  const int root = HeldState().fd;
  // An absolute path opens as itself either way, as Absolute gives it.
  if (root >= 0) return ::openat(root, path.c_str(), flags);
  return ::open(Absolute(path).c_str(), flags);
}

const std::filesystem::path& AssetPath::Root() { return RootPath(); }

std::string AssetPath::Normalize(std::string_view path) {
  if (AlreadyNormal(path)) return std::string(path);
  return std::filesystem::path(std::string(path)).lexically_normal().generic_string();
}

AssetPath::Kind AssetPath::KindOf(std::string_view path) {
  if (EndsWith(path, kExtensions[0])) return Kind::Asset;
  if (EndsWith(path, kExtensions[1])) return Kind::Template;
  if (EndsWith(path, kExtensions[2])) return Kind::Scene;
  return Kind::Other;
}

std::filesystem::path AssetPath::Absolute(const std::string& path) { return Root() / path; }

std::string AssetPath::Display(const std::string& path) {
  const std::string& folder = DisplayFolder();
  if (folder.empty()) return path;
  std::string out;
  out.reserve(folder.size() + 1 + path.size());
  out.append(folder).append(1, '/').append(path);
  return out;
}

bool AssetPath::Exists(const std::string& path) {
  struct stat info {};
  const int root = HeldState().fd;
  // Flag 0 follows symbolic links as stat does, so both branches agree.
  const int status = root >= 0 ? ::fstatat(root, path.c_str(), &info, 0) : ::stat(Absolute(path).c_str(), &info);
  return status == 0 && S_ISREG(info.st_mode);
}

std::string AssetPath::Stem(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  // "levels/a.asset.json" gives "a"; a name with none of these endings is returned whole.
  for (auto ext : kExtensions)
    if (EndsWith(name, ext)) return std::string(name.substr(0, name.size() - ext.size()));
  return std::string(name);
}

}  // namespace engine
