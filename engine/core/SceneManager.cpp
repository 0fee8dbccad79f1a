/*
 * Carries out scene loads and keeps the one process-wide State that every function here reads and
 * changes. A load request waits in a queue until a later frame; then its builder is resolved, the
 * old scenes are torn down, a fresh record is made and set active, and the builder fills it before
 * the loaded event goes out. A Scene is only an integer looked up in that state, so erasing a
 * record turns all handles to it into "no scene" at once.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct SceneData {
  std::string name;
  int buildIndex = -1;
  bool loaded = true;
  // Raw pointers in sibling order; Transform adds and removes entries as objects change parent.
  std::vector<GameObject*> roots;
};

struct Request {
  std::string name;
  std::shared_ptr<AsyncOperation> operation;
  int frame = 0;
};

struct State {
  std::map<int, SceneData> scenes;  // the scenes that are loaded or being unloaded, by handle
  // Holds only handles that have a record in scenes: Unload takes a handle out of here before it
  // erases the record. The lookups below rely on this and use Data(h) without a null test.
  std::vector<int> loadOrder;       // loaded scenes, oldest first
  int active = Scene::kInvalidHandle;
  // Set only while a builder runs; it then outranks active as the home of new objects.
  int building = Scene::kInvalidHandle;
  int dontDestroy = Scene::kInvalidHandle;
  // Reset leaves this running on, so a handle kept from before a reset cannot match a scene made
  // after it.
  int nextHandle = 1;
  std::vector<std::string> buildList;
  std::map<std::string, std::function<void(Scene)>> builders;
  SceneManager::SceneSource defaultSource;
  std::vector<Request> pending;
  Event<Scene, LoadSceneMode> loaded;
  Event<Scene> unloaded;
  Event<Scene, Scene> activeChanged;
};

// Built on first use, so scenes can be registered from static initialisers of other source files.
State& S() {
  static State state;
  return state;
}

SceneData* Data(int handle) {
  auto& s = S();
  auto it = s.scenes.find(handle);
  return it == s.scenes.end() ? nullptr : &it->second;
}

int NewScene(const std::string& name, int buildIndex) {
  auto& s = S();
  int handle = s.nextHandle++;
  s.scenes[handle] = SceneData{name, buildIndex, true, {}};
  s.loadOrder.push_back(handle);
  return handle;
}

// The new handle is stored before the event goes out, so handlers already see it as active. During
// a load the previous scene's record is gone by then, and the Scene passed for it reads as not
// valid.
void SetActive(int handle) {
  auto& s = S();
  if (s.active == handle) return;
  Scene previous(s.active);
  s.active = handle;
  s.activeChanged.InvokeGuarded("activeSceneChanged handler", previous, Scene(handle));
}

// Objects that the destroy callbacks create meanwhile (an OnDestroy that spawns something) are
// made in this scene, which is still the active one, and go with it: they belong to the old
// level's teardown, and the next scene does not exist yet.
void Unload(int handle) {
  SceneData* data = Data(handle);
  if (!data || !data->loaded) return;
  constexpr int kMaxRounds = 100;
  // Each round destroys a snapshot of the roots, and whatever the callbacks spawned is taken by
  // the next. With three roots of which one spawns an object, round 0 destroys three and round 1
  // the fourth. The cap ends the loop when every round creates more.
  for (int round = 0; !data->roots.empty(); ++round) {
    if (round == kMaxRounds) {
      Log::Error("Unloading scene '" + data->name + "': destroy callbacks keep creating objects; " +
                 std::to_string(data->roots.size()) + " left behind");
      break;
    }
    // Copied as handles because destroying changes the root list, and one object's callback may
    // destroy another in the snapshot; that one then reads as null and is skipped.
    std::vector<Ref<GameObject>> roots(data->roots.begin(), data->roots.end());
    for (auto& r : roots)
      if (GameObject* go = r.get()) World::DestroyNow(go);
  }
  // Cleared before the event while the record still exists: handlers can read the name and build
  // index, but the scene is no longer loaded and RootsOf gives null.
  data->loaded = false;
  data->roots.clear();
  auto& order = S().loadOrder;
  order.erase(std::remove(order.begin(), order.end(), handle), order.end());
  S().unloaded.InvokeGuarded("sceneUnloaded handler", Scene(handle));
  // A session loads a scene for every level; keeping each one's record would grow without end.
  // From here on a handle to it reads as no scene.
  S().scenes.erase(handle);
}

// Finds what builds the scene; logs and returns null when nothing can.
std::function<bool(Scene)> Resolve(const std::string& name) {
  auto& s = S();
  if (auto it = s.builders.find(name); it != s.builders.end()) {
    // Copied into the closure, so registering the same name again during the build cannot replace
    // the function that is running.
    auto build = it->second;
    return [build](Scene scene) {
      build(scene);
      // A registered builder returns nothing, so it counts as successful unless it throws.
      return true;
    };
  }
  if (s.defaultSource) return s.defaultSource(name);
  Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered and no scene files are set up");
  return nullptr;
}

bool LoadNow(const std::string& name) {
  // Resolved before anything is unloaded, so an unknown name leaves the current scenes as they
  // are.
  auto build = Resolve(name);
  if (!build) return false;
  auto& s = S();
  // A copy, since Unload erases from loadOrder. The scene that persists across loads is left out.
  std::vector<int> old;
  for (int h : s.loadOrder)
    if (h != s.dontDestroy) old.push_back(h);
  for (int h : old) Unload(h);
  int handle = NewScene(name, SceneManager::BuildIndexOf(name));
  SetActive(handle);
  // Saved and put back, so a load started from inside a builder hands creation back to the outer
  // scene.
  int previousBuilding = s.building;
  s.building = handle;
  World::BeginBatch();
  bool ok = false;
  try {
    ok = build(Scene(handle));
  } catch (const std::exception& e) {
    // A failed build goes on from here so that the batch is still closed. The partly built scene
    // stays active and sceneLoaded is raised for it too; only the return value tells of the
    // failure.
    Log::Exception(e, "Loading scene '" + name + "'");
  }
  s.building = previousBuilding;
  World::EndBatch();
  s.loaded.InvokeGuarded("sceneLoaded handler", Scene(handle), LoadSceneMode::Single);
  return ok;
}

std::string NameOf(int buildIndex) {
  auto& list = S().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[buildIndex];
}

// The name is not checked here. An unknown scene shows up only when the load runs, as a logged
// error and a failed operation.
std::shared_ptr<AsyncOperation> Queue(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  S().pending.push_back(Request{name, op, Time::frameCount()});
  return op;
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete(bool failed) {
  // Set before the callbacks run, so a callback that registers another has it run at once instead
  // of adding to the list.
  done_ = true;
  failed_ = failed;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) {
    try {
      cb();
    } catch (const std::exception& e) {
      Log::Exception(e, "Scene load completion");
    }
  }
}

bool Scene::IsValid() const { return Data(handle_) != nullptr; }
bool Scene::isLoaded() const {
  auto* d = Data(handle_);
  return d && d->loaded;
}
// The reference points into the scene's record; copy the string if it must outlive the scene.
const std::string& Scene::name() const {
  static const std::string empty;
  auto* d = Data(handle_);
  return d ? d->name : empty;
}
int Scene::buildIndex() const {
  auto* d = Data(handle_);
  return d ? d->buildIndex : -1;
}
// Counts what GetRootGameObjects lists, so hidden and destroyed roots are left out.
int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
std::vector<GameObject*> Scene::GetRootGameObjects(bool includeHidden) const {
  std::vector<GameObject*> out;
  if (auto* d = Data(handle_))
    for (GameObject* go : d->roots)
      if (!go->IsDestroyed() && (includeHidden || go->hideFlags() != HideFlags::HideInHierarchy)) out.push_back(go);
  return out;
}

Scene SceneManager::GetActiveScene() { return Scene(S().active); }

bool SceneManager::SetActiveScene(Scene scene) {
  // The persistent scene can never be made active, so new objects do not land in it by default.
  if (!scene.isLoaded() || scene.handle() == S().dontDestroy) return false;
  SetActive(scene.handle());
  return true;
}

// Includes the persistent scene once it exists: one level beside it gives 2.
int SceneManager::sceneCount() { return static_cast<int>(S().loadOrder.size()); }

size_t SceneManager::RecordCount() { return S().scenes.size(); }

// Oldest first, so index 0 need not be the current level. If the persistent scene was made during
// level A, loading B removes A and leaves the persistent scene at 0 and B at 1.
Scene SceneManager::GetSceneAt(int index) {
  auto& order = S().loadOrder;
  if (index < 0 || index >= static_cast<int>(order.size())) return Scene();
  return Scene(order[index]);
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (int h : S().loadOrder)
    if (Data(h)->name == name) return Scene(h);
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  // -1 marks scenes outside the build list and may be shared by several, so negative indices match
  // nothing.
  for (int h : S().loadOrder)
    if (Data(h)->buildIndex == buildIndex && buildIndex >= 0) return Scene(h);
  return Scene();
}

Scene SceneManager::DontDestroyOnLoadScene() {
  auto& s = S();
  if (s.dontDestroy == Scene::kInvalidHandle) s.dontDestroy = NewScene("DontDestroyOnLoad", -1);
  return Scene(s.dontDestroy);
}

void SceneManager::LoadScene(const std::string& name) { Queue(name); }

void SceneManager::LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) { return Queue(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  std::string name = NameOf(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " cannot be loaded: the build list has " + std::to_string(S().buildList.size()) + " scenes");
    // Callers by index must test for null; the overload by name always returns an operation.
    return nullptr;
  }
  return Queue(name);
}

bool SceneManager::LoadSceneImmediate(const std::string& name) { return LoadNow(name); }

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return S().activeChanged; }

void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

int SceneManager::BuildIndexOf(const std::string& name) {
  auto& list = S().buildList;
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::RegisterScene(const std::string& name, std::function<void(Scene)> build) {
  S().builders[name] = std::move(build);
}

void SceneManager::SetDefaultSource(SceneSource source) { S().defaultSource = std::move(source); }

Scene SceneManager::CreationScene() {
  auto& s = S();
  if (s.building != Scene::kInvalidHandle) return Scene(s.building);
  const SceneData* active = Data(s.active);
  // With no loaded scene to fall back on, one is made and activated, which raises
  // activeSceneChanged from within object creation.
  if (!active || !active->loaded) SetActive(NewScene("Untitled", -1));
  return Scene(s.active);
}

std::vector<GameObject*>* SceneManager::RootsOf(int sceneHandle) {
  auto* d = Data(sceneHandle);
  return d && d->loaded ? &d->roots : nullptr;
}

void SceneManager::ProcessPendingLoads() {
  auto& s = S();
  int now = Time::frameCount();
  // A request made in frame 10 runs once the count reaches 11. One queued by a builder or handler
  // during this loop carries the current frame and ends the loop, so a scene that requests another
  // cannot spin here.
  while (!s.pending.empty() && s.pending.front().frame < now) {
    // Taken out of the queue before loading, because the load runs code that may queue more and
    // move the vector's storage.
    Request request = std::move(s.pending.front());
    s.pending.erase(s.pending.begin());
    bool ok = LoadNow(request.name);
    request.operation->Complete(!ok);
  }
}

bool SceneManager::HasPendingLoads() { return !S().pending.empty(); }

Scene SceneManager::CreateScene(const std::string& name) {
  int handle = NewScene(name, BuildIndexOf(name));
  if (S().active == Scene::kInvalidHandle) SetActive(handle);
  return Scene(handle);
}

// Drops the records without destroying objects or raising events. The default source stays set.
void SceneManager::Reset() {
  auto& s = S();
  s.scenes.clear();
  s.loadOrder.clear();
  s.active = s.building = s.dontDestroy = Scene::kInvalidHandle;
  s.buildList.clear();
  s.builders.clear();
  s.pending.clear();
  s.loaded.Clear();
  s.unloaded.Clear();
  s.activeChanged.Clear();
}

}  // namespace engine
