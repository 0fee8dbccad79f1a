#pragma once
// Scenes by name and build index, the active scene, loads carried out at the frame's load point,
// and the loaded/unloaded notifications.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// Completion of an asynchronous scene load; it completes in a later frame than the request.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  bool failed() const { return failed_; }
  // Runs at once when already done; otherwise when the load completes.
  void OnCompleted(std::function<void()> callback);

 private:
  friend class SceneManager;
  void Complete(bool failed);
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::function<void()>> callbacks_;
};

class SceneManager {
 public:
  // Checks that a scene can be built and returns what builds it into a fresh, empty scene; or
  // logs why it cannot and returns null, before anything of the current scene is unloaded.
  using SceneBuilder = std::function<bool(Scene scene)>;
  using SceneSource = std::function<SceneBuilder(const std::string& name)>;

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();
  // Scenes the manager holds a record of (the loaded ones, and one being unloaded), for leak
  // checks.
  static size_t RecordCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);
  static Scene GetSceneByBuildIndex(int buildIndex);
  // The scene that keeps objects across loads (created on first use).
  static Scene DontDestroyOnLoadScene();

  // Requests are carried out at the next frame's load point, in request order.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // At once: for start-up and tests. Returns false if the scene is unknown or fails to build.
  static bool LoadSceneImmediate(const std::string& name);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  static Event<Scene, Scene>& activeSceneChanged();

  // The build list gives scenes their indices.
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  static int BuildIndexOf(const std::string& name);
  // Scenes made in code (tests, tools) take precedence over the default source (scene files).
  static void RegisterScene(const std::string& name, std::function<void(Scene)> build);
  static void SetDefaultSource(SceneSource source);

  // Engine internals: where new objects go, and a scene's ordered root list.
  static Scene CreationScene();
  static std::vector<GameObject*>* RootsOf(int sceneHandle);

  static void ProcessPendingLoads();
  static bool HasPendingLoads();
  // An empty scene to build into (tests); becomes active when nothing else is.
  static Scene CreateScene(const std::string& name);
  static void Reset();
};

}  // namespace engine
