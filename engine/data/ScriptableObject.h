#pragma once
// Base of configuration assets: an engine object outside every scene, loaded from an
// .asset.json file and shared by everything that references that path.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
 public:
  ScriptableObject() = default;

  // Called once after the asset's fields are read (when the whole load has succeeded).
  virtual void OnLoaded() {}

  // The path it was loaded from, relative to the assets root; empty for instances made in code.
  const std::string& assetPath() const { return assetPath_; }

 private:
  friend class Assets;
  std::string assetPath_;
};

}  // namespace engine
