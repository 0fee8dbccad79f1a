/*
 * Loads configuration assets from JSON and keeps one shared instance per normalized path. A load
 * looks in the cache, reads the file, then creates, names, caches and fills the object inside a
 * LoadTransaction. The cache owns the instances while callers get Ref handles; an asset leaves it
 * through Forget, which destroys it and hands its memory to World. Templates go to
 * TemplateLibrary.
 */
#include "engine/data/Assets.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "engine/core/World.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadTransaction.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Serializer.h"
#include "engine/data/TemplateLibrary.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<ScriptableObject>>& Cache() {
  static std::map<std::string, std::shared_ptr<ScriptableObject>> cache;
  return cache;
}

// Checks the document's shape and makes an instance of its type, leaving name and fields to the
// caller. The code after each check relies on Fail not returning: type is dereferenced right after
// its null test.
std::shared_ptr<ScriptableObject> Create(const Json& doc, ReadContext& ctx) {
  ctx.Expect(doc.is_object(), doc, "an asset object {\"type\": ..., \"fields\": {...}}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "type" && it.key() != "fields" && it.key() != "name") {
      auto guard = ctx.Enter(it.key());
      ctx.Fail("unknown member of an asset file (type, name, fields)");
    }
  if (!doc.contains("type")) ctx.Fail("the asset has no \"type\"");
  auto guard = ctx.Enter("type");
  ctx.Expect(doc["type"].is_string(), doc["type"], "a type name");
  std::string typeName = doc["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) ctx.Fail(fmt::format("unknown type '{}'", typeName));
  // Tested before the factory runs, since the cast below would give null for an unrelated type.
  if (!type->IsA(typeid(ScriptableObject))) ctx.Fail(fmt::format("{} is not a ScriptableObject type", typeName));
  if (!type->CanCreate()) ctx.Fail(fmt::format("{} is abstract and cannot be created", typeName));
  auto asset = std::dynamic_pointer_cast<ScriptableObject>(type->factory());
  asset->setTypeInfo(type);
  return asset;
}

// Out of the cache: handles must see it destroyed before its memory goes; the world frees it at
// its next sweep.
void Forget(std::shared_ptr<ScriptableObject> asset) {
  Object::DestroyImmediate(asset.get());
  World::Bury(std::move(asset));
}

}  // namespace

Ref<ScriptableObject> Assets::LoadAsset(const std::string& path) {
  Ref<ScriptableObject> asset = LoadAssetIfPresent(path);
  // An unset handle is how LoadAssetIfPresent reports an absent file; a wrong extension has
  // already thrown there.
  if (!asset.IsSet())
    throw DataError(AssetPath::Display(AssetPath::Normalize(path)), "", "missing asset: there is no such file");
  return asset;
}

Ref<ScriptableObject> Assets::LoadAssetIfPresent(const std::string& path) {
  auto& cache = Cache();
  // The keys are normal paths, which a path as given nearly always is already.
  if (auto it = cache.find(path); it != cache.end()) return Ref<ScriptableObject>(it->second.get());
  std::string key = AssetPath::Normalize(path);
  // "levels//a.asset.json" misses the first lookup but finds "levels/a.asset.json" here; without
  // this second lookup it would be loaded again and replace the cached instance.
  if (auto it = cache.find(key); it != cache.end()) return Ref<ScriptableObject>(it->second.get());
  std::string display = AssetPath::Display(key);
  if (AssetPath::KindOf(key) != AssetPath::Kind::Asset)
    throw DataError(display, "", "an asset path must end in .asset.json");
  std::optional<Json> read = JsonFile::ReadAssetIfPresent(key, display);
  // Nothing is cached for an absent file, so a later call asks for it again.
  if (!read) return {};
  return LoadTransaction::Run([&] {
    const Json& doc = *read;
    ReadContext ctx(display);
    auto asset = Create(doc, ctx);
    asset->assetPath_ = key;
    // The file's stem is the default, replaced when the document has a "name".
    std::string name = AssetPath::Stem(key);
    if (doc.contains("name")) {
      auto guard = ctx.Enter("name");
      FieldCodec<std::string>::Read(doc["name"], name, ctx);
    }
    asset->setName(name);
    // Cached before its fields are read, so assets that reference each other meet the same instance.
    cache[key] = asset;
    // Recorded before the fields are read, so the transaction already knows the key if reading
    // them fails.
    LoadTransaction::RecordAsset(key);
    if (doc.contains("fields")) {
      auto guard = ctx.Enter("fields");
      Serializer::ReadFields(*asset->typeInfo(), Serializer::InstanceOf(*asset), doc["fields"], ctx);
    }
    // Queued once its own fields are filled; an asset first loaded while reading them is queued
    // ahead of this one.
    LoadTransaction::QueueLoaded(asset.get());
    return Ref<ScriptableObject>(asset.get());
  });
}

Ref<GameObject> Assets::LoadTemplate(const std::string& path) { return TemplateLibrary::Load(path); }

// Also true for an asset whose fields are still being read, because it is cached before them.
bool Assets::IsLoaded(const std::string& path) { return Cache().count(AssetPath::Normalize(path)) > 0; }

void Assets::Drop(const std::string& path) {
  auto& cache = Cache();
  auto it = cache.find(AssetPath::Normalize(path));
  if (it == cache.end()) return;
  // The entry is taken out and erased before the destroy, so code run by the destroy cannot find
  // the dying asset under its path, and the iterator is not used after the map may have changed.
  std::shared_ptr<ScriptableObject> asset = std::move(it->second);
  cache.erase(it);
  Forget(std::move(asset));
}

void Assets::ForgetAll() {
  // One at a time from the front, in path order: a destroy may drop or load others.
  auto& cache = Cache();
  // Taking begin() afresh each round keeps no iterator across a destroy, and assets loaded
  // meanwhile are dropped too.
  while (!cache.empty()) {
    Forget(std::move(cache.extract(cache.begin()).mapped()));
  }
  TemplateLibrary::ForgetAll();
}

}  // namespace engine
