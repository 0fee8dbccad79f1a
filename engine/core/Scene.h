#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A value handle on a loaded scene; once the scene is unloaded it reads as no scene (not valid,
// no name, no roots).
class Scene {
 public:
  static constexpr int kInvalidHandle = 0;
  static constexpr int kTemplateHandle = -2;  // the space where templates live

  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;
  int buildIndex() const;
  int rootCount() const;
  // Root objects in scene order (destroyed ones excluded, and hidden ones unless asked for).
  std::vector<GameObject*> GetRootGameObjects(bool includeHidden = false) const;

  bool operator==(const Scene& other) const { return handle_ == other.handle_; }
  bool operator!=(const Scene& other) const { return handle_ != other.handle_; }

 private:
  int handle_ = kInvalidHandle;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
