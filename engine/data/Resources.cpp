/*
 * Probes the disk for a template first and an asset second, so a template hides an asset of the
 * same name.
 */
#include "engine/data/Resources.h"

#include "engine/data/AssetPath.h"
#include "engine/data/Assets.h"

namespace engine {

Ref<Object> Resources::Load(const std::string& name) {
  std::string base = "resources/" + name;
  if (AssetPath::Exists(base + ".template.json")) return Ref<Object>(Assets::LoadTemplate(base + ".template.json"));
  if (AssetPath::Exists(base + ".asset.json")) return Ref<Object>(Assets::LoadAsset(base + ".asset.json"));
  return nullptr;
}

}  // namespace engine
