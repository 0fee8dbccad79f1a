#pragma once
// Configuration assets and templates by path under the assets root. An asset's identity is its
// path: every load of the same path gives the same live instance for the whole run.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetPath.h"
#include "engine/data/DataError.h"
#include "engine/data/ScriptableObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class Assets {
 public:
  // Paths are relative to the assets root ("levels/level_01.asset.json"). Throw DataError.
  static Ref<ScriptableObject> LoadAsset(const std::string& path);
  template <class T>
  static Ref<T> Load(const std::string& path) {
    Ref<ScriptableObject> asset = LoadAsset(path);
    Ref<T> typed = asset.template As<T>();
    if (!typed && asset) {
      const TypeInfo* t = TypeRegistry::TypeOf(*asset);
      throw DataError(
          AssetPath::Display(AssetPath::Normalize(path)), "type",
          "the asset is a " + (t ? t->name : std::string("?")) + ", not a " + TypeRegistry::NameOf(typeid(T)));
    }
    return typed;
  }
  // Null when no file is at the path (a reference names that in its own file's terms).
  static Ref<ScriptableObject> LoadAssetIfPresent(const std::string& path);
  // The template's root object (a template object: outside every scene, never woken).
  static Ref<GameObject> LoadTemplate(const std::string& path);

  static bool IsLoaded(const std::string& path);
  // Removes an asset from the cache, marking it destroyed (failed loads, shutdown).
  static void Drop(const std::string& path);
  static void ForgetAll();
};

}  // namespace engine
