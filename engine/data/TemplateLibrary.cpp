/*
 * Caches the objects read from each template file under its normalized path and reads a file when
 * it is first asked for. Lookups that may read a file go through Acquire, which returns the cached
 * entry or loads it inside a LoadTransaction. During a load the entry has two stages: first only
 * its root, so that others can refer to it, then the full set. Callers that need the full set get
 * a DataError while the first stage lasts.
 */
#include "engine/data/TemplateLibrary.h"

#include <map>
#include <set>

#include "engine/data/AssetPath.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadTransaction.h"
#include "engine/data/ObjectFileLoader.h"

namespace engine {
namespace {

// `objects.roots` must not be empty, because lookups call front() on it untested.
struct Loaded {
  LoadedObjects objects;
  bool complete = false;  // fields read; until then it may be referenced but not copied
};

struct State {
  std::map<std::string, Loaded> cache;
  std::set<std::string> loading;
};

State& S() {
  static State state;
  return state;
}

// Marks a key for the scope of one load. The destructor also runs when the load throws, so a
// failed template can be asked for again. A copy would erase the mark too early, hence no copying.
class LoadingMark {
 public:
  explicit LoadingMark(std::string key) : key_(std::move(key)) { S().loading.insert(key_); }
  ~LoadingMark() { S().loading.erase(key_); }
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  std::string key_;
};

[[noreturn]] void FailCycle(const std::string& display) {
  throw DataError(display, "", "the template places itself, directly or through other templates");
}

// Null when no file is at the path.
const LoadedObjects* Acquire(const std::string& path, bool needComplete) {
  auto& s = S();
  // The keys are normal paths, which a path as given nearly always is already.
  auto it = s.cache.find(path);
  std::string normalized;
  if (it == s.cache.end()) {
    normalized = AssetPath::Normalize(path);
    it = s.cache.find(normalized);
  }
  // An entry whose root has become null falls through and is read again under the same key.
  if (it != s.cache.end() && it->second.objects.roots.front()) {
    if (needComplete && !it->second.complete) FailCycle(AssetPath::Display(it->first));
    return &it->second.objects;
  }
  // `normalized` is still empty when the first lookup hit, so the key then comes from the entry.
  const std::string key = it != s.cache.end() ? it->first : std::move(normalized);
  std::string display = AssetPath::Display(key);
  if (AssetPath::KindOf(key) != AssetPath::Kind::Template)
    throw DataError(display, "", "a template path must end in .template.json");
  // Catches requests made before the callback below has stored the root; after that, the test of
  // `complete` above decides.
  if (s.loading.count(key)) FailCycle(display);
  std::optional<Json> read = JsonFile::ReadAssetIfPresent(key, display);
  if (!read) return nullptr;
  LoadTransaction::Run([&] {
    LoadingMark mark(key);
    const Json& doc = *read;
    LoadedObjects loaded = ObjectFileLoader::Load(doc, display, ObjectFileLoader::Mode::Template, AssetPath::Stem(key),
                                                  [&](const LoadedObjects& created) {
                                                    // Only its root is asked for until it is complete.
                                                    s.cache[key] = Loaded{LoadedObjects{created.roots, {}}, false};
                                                    LoadTransaction::RecordTemplate(key);
                                                  });
    // Assigns into the same map node, so a pointer to this entry handed out during the load now
    // sees the full set.
    s.cache[key] = Loaded{std::move(loaded), true};
  });
  return &s.cache.at(key).objects;
}

const LoadedObjects& AcquireExisting(const std::string& path, bool needComplete) {
  if (const LoadedObjects* loaded = Acquire(path, needComplete)) return *loaded;
  throw DataError(AssetPath::Display(AssetPath::Normalize(path)), "", "missing template: there is no such file");
}

}  // namespace

Ref<GameObject> TemplateLibrary::Load(const std::string& path) { return AcquireExisting(path, false).roots.front(); }

// Null stands only for a missing file; a wrong extension or a cycle still throws DataError.
Ref<GameObject> TemplateLibrary::LoadIfPresent(const std::string& path) {
  const LoadedObjects* loaded = Acquire(path, false);
  return loaded ? loaded->roots.front() : Ref<GameObject>();
}

// Does not normalize its argument, and is also true for a template whose fields are still being
// read.
bool TemplateLibrary::IsLoaded(const std::string& normalizedPath) {
  auto& cache = S().cache;
  auto it = cache.find(normalizedPath);
  return it != cache.end() && it->second.objects.roots.front();
}

// The reference points into the cache, so it dangles once Drop or ForgetAll removes the entry.
const LoadedObjects& TemplateLibrary::Get(const std::string& path) { return AcquireExisting(path, true); }

std::string TemplateLibrary::PathOf(const GameObject* root) {
  if (!root) return {};
  for (auto& [key, loaded] : S().cache)
    if (loaded.objects.roots.front().SameAs(root)) return key;
  return {};
}

void TemplateLibrary::Drop(const std::string& path) { S().cache.erase(AssetPath::Normalize(path)); }

void TemplateLibrary::ForgetAll() { S().cache.clear(); }

}  // namespace engine
