#pragma once
// Templates loaded from .template.json files, one set of template objects per path.
#include <string>

#include "engine/data/LoadedObjects.h"

namespace engine {

class TemplateLibrary {
 public:
  // Throws DataError.
  static Ref<GameObject> Load(const std::string& path);
  // Null when no file is at the path.
  static Ref<GameObject> LoadIfPresent(const std::string& path);
  static bool IsLoaded(const std::string& normalizedPath);
  // Fully read, for copying (placements); a template still being read is a placement cycle.
  static const LoadedObjects& Get(const std::string& path);
  // The path a template root was loaded from; empty for any other object.
  static std::string PathOf(const GameObject* root);
  static void Drop(const std::string& path);
  static void ForgetAll();
};

}  // namespace engine
