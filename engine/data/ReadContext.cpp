/*
 * Keeps the position of a data file read and turns reference values into objects. Callers push
 * path segments through Enter and hold the guards, which pop them in reverse order, so Fail can
 * name the field being read from any depth. ResolveReference picks a route by JSON type: null
 * stays null, a string is loaded as an asset or template path, an integer or object goes to the
 * scope, and anything else fails. Failures leave as DataError, carrying the file name and the path
 * at that moment.
 */
#include "engine/data/ReadContext.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/data/AssetPath.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/ReferenceScope.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Searches the root's own component list, not its children, and returns the first match in list
// order; a component of a derived type matches too. Destroyed components and those without a
// registered type are skipped.
Object* ComponentOf(const GameObject& root, const TypeInfo& type) {
  for (auto& c : root.components()) {
    const TypeInfo* t = c->IsDestroyed() ? nullptr : TypeRegistry::TypeOf(*c);
    if (t && t->IsA(&type)) return c.get();
  }
  return nullptr;
}

}  // namespace

ReadContext::ReadContext(std::string file, const ReferenceScope* scope) : file_(std::move(file)), scope_(scope) {}

ReadContext::PathGuard ReadContext::Enter(std::string segment) {
  path_.push_back({std::move(segment)});
  return PathGuard(*this);
}

ReadContext::PathGuard ReadContext::Enter(const char* literal) {
  path_.push_back({{}, literal});
  return PathGuard(*this);
}

ReadContext::PathGuard ReadContext::Enter(size_t index) {
  path_.push_back({{}, nullptr, index, true});
  return PathGuard(*this);
}

std::string ReadContext::Path() const {
  std::string out;
  for (auto& seg : path_) {
    const std::string text = seg.isIndex ? fmt::format("[{}]", seg.index) : seg.literal ? seg.literal : seg.name;
    // Segments "objects", index 3 and "fields" give objects[3].fields: no dot goes before a
    // bracket or at the start.
    if (!out.empty() && (text.empty() || text.front() != '[')) out += '.';
    out += text.empty() ? "\"\"" : text;  // a member named "" must still show in the path
  }
  return out;
}

void ReadContext::Fail(const std::string& detail) const { throw DataError(file_, Path(), detail); }

void ReadContext::Expect(bool ok, const Json& value, const char* what) const {
  if (!ok) Fail(fmt::format("expected {}, got {}", what, Describe(value)));
}

std::string ReadContext::Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unreadable value";
  }
}

Object* ReadContext::ResolveReference(const Json& value) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // "a.template.json#Diagram" splits into the path and "Diagram". Without '#', find returns npos
    // and substr takes the whole text; a trailing '#' leaves an empty type name and counts as
    // none.
    auto hash = text.find('#');
    std::string key = AssetPath::Normalize(text.substr(0, hash));
    std::string typeName = hash == std::string::npos ? "" : text.substr(hash + 1);
    auto kind = AssetPath::KindOf(key);
    if (kind != AssetPath::Kind::Asset && kind != AssetPath::Kind::Template)
      Fail(fmt::format("'{}' is not an asset (.asset.json) or template (.template.json) path", text));
    auto missing = [&] {
      Fail(fmt::format("missing {}: there is no file {}", kind == AssetPath::Kind::Asset ? "asset" : "template",
                       AssetPath::Display(key)));
    };
    // Looked up on disk only by the load itself: most references name a file already loaded.
    try {
      if (kind == AssetPath::Kind::Asset) {
        if (!typeName.empty()) {
          // An absent file is reported ahead of the misplaced '#', since the path is then the
          // first thing to correct.
          if (!Assets::IsLoaded(key) && !AssetPath::Exists(key)) missing();
          Fail(fmt::format("'#{}' selects a component of a template; '{}' is an asset", typeName, key));
        }
        Ref<ScriptableObject> asset = Assets::LoadAssetIfPresent(key);
        if (!asset.IsSet()) missing();
        return asset.get();
      }
      Ref<GameObject> loaded = TemplateLibrary::LoadIfPresent(key);
      if (!loaded.IsSet()) missing();
      GameObject* root = loaded.get();
      // With no type name the reference means the root object itself, not one of its components.
      if (typeName.empty() || !root) return root;
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) Fail(fmt::format("unknown type '{}' after '#'", typeName));
      Object* component = ComponentOf(*root, *type);
      if (!component) Fail(fmt::format("the root of template {} has no {} component", key, typeName));
      return component;
    } catch (const DataError& e) {
      // An error in this file already has the right path. One from a referenced file keeps its own
      // file and path and gains a note of where this file pointed to it.
      if (e.file() == file_) throw;
      throw DataError(e.file(), e.fieldPath(), e.detail() + fmt::format(" (referenced from {}: {})", file_, Path()));
    }
  }
  if (value.is_number_integer() || value.is_object()) {
    if (!scope_)
      Fail(
          fmt::format("{} is a local reference; a file that is not a scene or template can only "
                      "reference assets and templates by path",
                      value.dump()));
    // The scope only answers null for an unknown id; it becomes an error here, where the path is
    // known.
    if (Object* o = scope_->Resolve(value, *this)) return o;
    Fail(fmt::format("dangling reference: nothing in this file has the id {}", value.dump()));
  }
  Fail(fmt::format("expected a reference (null, a local id or an asset path), got {}", Describe(value)));
}

}  // namespace engine
