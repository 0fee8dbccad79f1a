#pragma once
// Scenes from files: a scene named N is assets/scenes/N.scene.json (the object list of
// ObjectFileLoader.h); the build list is assets/build.json, {"scenes": ["Boot", "Gameplay"]}.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class SceneFiles {
 public:
  static std::string PathOf(const std::string& sceneName);
  // Creates the scene's objects in the scene being built. Throws DataError (nothing created).
  static void LoadInto(const std::string& sceneName);
  // The SceneManager's default source: logs a failure once and reports it.
  static SceneManager::SceneBuilder Source(const std::string& sceneName);
  // Reads the whole scene as template objects and discards them: every error, no wake. A scene
  // file that passed and has not changed since is not read or checked again.
  static void Validate(const std::string& sceneName);
  // Forgets the parsed scene files (with the rest of the loaded data).
  static void ForgetCache();

  static std::string BuildListPath() { return "build.json"; }
  static std::vector<std::string> ReadBuildList();
  static void ApplyBuildList();
};

}  // namespace engine
