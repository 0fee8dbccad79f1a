/*
 * Builds objects from a parsed scene or template document in passes: all entries are parsed and
 * checked, parents are linked, the hierarchy is created from the roots down, the caller is
 * notified, and then the field values are read. Ids are collected during creation, so a field may
 * refer to something that stands later in the file. The builder is also the reference scope of its
 * own read context, which is how references met while reading fields come back to its id tables.
 * Structural errors surface before anything is created, but overrides are checked in the last
 * pass, when the objects already exist.
 */
#include "engine/data/ObjectFileLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetPath.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/HierarchyCloner.h"
#include "engine/data/LoadTransaction.h"
#include "engine/data/ReadContext.h"
#include "engine/data/ReferenceScope.h"
#include "engine/data/Serializer.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Views, so that a key check compares lengths before bytes and measures no literal.
using Keys = std::initializer_list<std::string_view>;
const Keys kFileKeys = {"objects"};
const Keys kObjectKeys = {"id", "name", "parent", "active", "layer", "tag", "transform", "components"};
const Keys kPlacementKeys = {"id", "template", "name", "parent", "active", "layer", "tag", "transform", "overrides"};
const Keys kComponentKeys = {"id", "type", "enabled", "fields"};
const Keys kTransformKeys = {"id", "type", "fields"};
const Keys kOverrideKeys = {"id", "name", "active", "layer", "tag", "enabled", "fields"};

// A key outside the list ends the load, so a misspelt member such as "componets" is reported with
// the accepted names and not silently skipped. The bad key is entered into the context first so
// that the error points at it. Callers check beforehand that json is an object.
void CheckKeys(const Json& json, Keys keys, const char* what, ReadContext& ctx) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string_view key = it.key();
    if (std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return key == k; })) continue;
    std::string list;
    for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
    auto guard = ctx.Enter(it.key());
    ctx.Fail(fmt::format("unknown member of {} (expected one of: {})", what, list));
  }
}

// The member, else null: one search of the object where contains() and [] made two.
const Json* Member(const Json& json, const char* key) {
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

// Plain object settings shared by objects, placements and overrides.
struct ObjectSettings {
  // An unset value means the file does not mention the setting, and Apply then leaves the object
  // as it is. This lets a placement keep the name, layer, tag or active state of its template.
  std::optional<std::string> name;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<std::string> tag;

  void Parse(const Json& json, ReadContext& ctx) {
    if (const Json* value = Member(json, "name")) {
      auto guard = ctx.Enter("name");
      name.emplace();
      FieldCodec<std::string>::Read(*value, *name, ctx);
    }
    if (const Json* value = Member(json, "active")) {
      auto guard = ctx.Enter("active");
      active.emplace();
      FieldCodec<bool>::Read(*value, *active, ctx);
    }
    if (const Json* value = Member(json, "layer")) {
      auto guard = ctx.Enter("layer");
      layer = static_cast<int>(detail::ReadInteger(*value, ctx, 0, 31));
    }
    if (const Json* value = Member(json, "tag")) {
      auto guard = ctx.Enter("tag");
      tag.emplace();
      FieldCodec<std::string>::Read(*value, *tag, ctx);
    }
  }
  void Apply(GameObject& go) const {
    if (name) go.setName(*name);
    if (layer) go.setLayer(*layer);
    if (tag) go.setTag(*tag);
    // Activation comes last, so whatever it sets off finds the name, layer and tag already in
    // place.
    if (active) go.SetActive(*active);
  }
};

// Carries one component from the parse to the later passes. The index is its position in the
// "components" array, used to find its JSON again when fields are read; created stays null until
// Create has added the component.
struct ComponentEntry {
  size_t index = 0;
  const TypeInfo* type = nullptr;
  std::optional<int64_t> id;
  std::optional<bool> enabled;
  Component* created = nullptr;
};

// One element of "objects", at the same index in entries_. The json pointer leads into the
// caller's document, and children holds indices into entries_, filled by LinkParents.
struct Entry {
  size_t index = 0;
  const Json* json = nullptr;
  std::optional<int64_t> id;
  std::optional<int64_t> parent;
  std::string templateKey;  // set for a template placement
  ObjectSettings settings;
  const TypeInfo* transformType = nullptr;
  std::optional<int64_t> transformId;
  std::vector<ComponentEntry> components;
  std::vector<size_t> children;
  GameObject* object = nullptr;
  std::unordered_map<int64_t, Ref<Object>> inner;  // a placement's template ids to the copies
};

int64_t ReadId(const Json& json, ReadContext& ctx) {
  return detail::ReadInteger(json, ctx, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// Leaves out unset when the member is absent. The Behaviour test here is what makes the later
// static_cast to Behaviour valid in ReadComponent and ApplyOverride, so a value must not reach
// them by another way.
void ReadEnabled(const Json& json, const TypeInfo& type, std::optional<bool>& out, ReadContext& ctx) {
  const Json* value = Member(json, "enabled");
  if (!value) return;
  auto guard = ctx.Enter("enabled");
  if (!type.IsA(typeid(Behaviour))) ctx.Fail(fmt::format("{} is not a Behaviour and has no enabled switch", type.name));
  out.emplace();
  FieldCodec<bool>::Read(*value, *out, ctx);
}

// Serves a single file and a single Run. Its context is given this builder's own address as the
// scope, so a copied or moved builder would have a context that still refers to the old one.
class Builder final : public ReferenceScope {
 public:
  // The two flags are separate on purpose of use: every mode but Scene creates template objects,
  // while only Template demands exactly one root.
  Builder(const Json& doc, const std::string& display, ObjectFileLoader::Mode mode, std::string defaultRootName)
      : doc_(doc),
        ctx_(display, this),
        asTemplate_(mode != ObjectFileLoader::Mode::Scene),
        singleRoot_(mode == ObjectFileLoader::Mode::Template),
        defaultRootName_(std::move(defaultRootName)) {}

  LoadedObjects Run(const std::function<void(const LoadedObjects&)>& created) {
    // Declared before anything else in the run, so the batch ends only after creation, the
    // notification and the reading of all fields.
    WakeBatch batch;
    Parse();
    for (size_t r : roots_) Create(entries_[r], nullptr);
    LoadedObjects out;
    out.roots.reserve(roots_.size());
    for (size_t r : roots_) out.roots.emplace_back(entries_[r].object);
    // The ids are lent to the notification and taken back for reading the fields, not copied.
    out.ids = std::move(ids_);
    // At this point all objects and components exist, but this file's field values and overrides
    // have not been read, so the callback can register the objects yet must not rely on their
    // contents.
    if (created) created(out);
    // Resolve searches ids_, so the map has to be back before any field is read.
    ids_ = std::move(out.ids);
    ReadAllFields();
    out.ids = std::move(ids_);
    return out;
  }

  // Takes two forms. A plain integer is an id of this file. An object such as {"placed": 12, "id":
  // 3} finds the entry with id 12, which must be a template placement, and then looks up 3 among
  // that placement's copies. An id that is not found gives null, whereas an unknown placement
  // fails here.
  Object* Resolve(const Json& value, ReadContext& ctx) const override {
    if (value.is_number_integer()) {
      auto it = ids_.find(value.get<int64_t>());
      return it == ids_.end() ? nullptr : it->second.get();
    }
    for (auto it = value.begin(); it != value.end(); ++it)
      if (it.key() != "placed" && it.key() != "id") ctx.Fail("a reference object has \"placed\" and \"id\"");
    if (!value.contains("placed") || !value.contains("id") || !value["placed"].is_number_integer() ||
        !value["id"].is_number_integer())
      ctx.Fail("a reference into a placed template is {\"placed\": <placement id>, \"id\": <id in that template>}");
    auto e = objectEntries_.find(value["placed"].get<int64_t>());
    if (e == objectEntries_.end() || entries_[e->second].templateKey.empty())
      ctx.Fail(fmt::format("dangling reference: {} is not the id of a template placement in this file",
                           value["placed"].dump()));
    const Entry& placement = entries_[e->second];
    auto it = placement.inner.find(value["id"].get<int64_t>());
    return it == placement.inner.end() ? nullptr : it->second.get();
  }

 private:
  // Objects, transforms and components share one id space, because all of them end up in ids_: an
  // object and a component both numbered 5 are refused. Ids inside a placed template are not
  // declared here and may repeat those of this file.
  void Declare(int64_t id) {
    if (!declared_.insert(id).second) ctx_.Fail(fmt::format("the id {} is used twice in this file", id));
  }

  void Parse() {
    ctx_.Expect(doc_.is_object(), doc_, "an object with an \"objects\" list");
    CheckKeys(doc_, kFileKeys, "a scene or template file", ctx_);
    if (!doc_.contains("objects")) ctx_.Fail("the file has no \"objects\" list");
    auto guard = ctx_.Enter("objects");
    const Json& objects = doc_["objects"];
    ctx_.Expect(objects.is_array(), objects, "an array of objects");
    // Sized once and never grown afterwards, so entry i always matches objects[i] and the Entry
    // references held during parsing and creation stay valid.
    entries_.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
      auto g = ctx_.Enter(i);
      ParseEntry(objects[i], i);
    }
    // Linking waits until all entries are parsed, so a child may be listed before its parent.
    LinkParents();
    if (singleRoot_ && roots_.size() != 1)
      ctx_.Fail(fmt::format("a template has exactly one root object; this file has {}", roots_.size()));
  }

  void ParseEntry(const Json& json, size_t index) {
    ctx_.Expect(json.is_object(), json, "an object entry");
    Entry& e = entries_[index];
    e.index = index;
    e.json = &json;
    // The mere presence of "template" makes the entry a placement. The key lists then keep the
    // kinds apart: a placement cannot list components, and a plain object cannot have overrides.
    bool placement = json.contains("template");
    CheckKeys(json, placement ? kPlacementKeys : kObjectKeys, placement ? "a template placement" : "an object", ctx_);
    if (const Json* id = Member(json, "id")) {
      auto g = ctx_.Enter("id");
      e.id = ReadId(*id, ctx_);
      Declare(*e.id);
      objectEntries_[*e.id] = index;
    }
    // An explicit null parent counts the same as no parent, and the entry becomes a root.
    if (const Json* parent = Member(json, "parent"); parent && !parent->is_null()) {
      auto g = ctx_.Enter("parent");
      e.parent = ReadId(*parent, ctx_);
    }
    e.settings.Parse(json, ctx_);
    if (placement) ParsePlacement(json, e);
    if (const Json* transform = Member(json, "transform")) ParseTransform(*transform, e, placement);
    if (const Json* components = Member(json, "components")) ParseComponents(*components, e);
  }

  void ParsePlacement(const Json& json, Entry& e) {
    auto g = ctx_.Enter("template");
    ctx_.Expect(json["template"].is_string(), json["template"], "a template path");
    e.templateKey = AssetPath::Normalize(json["template"].get<std::string>());
    if (AssetPath::KindOf(e.templateKey) != AssetPath::Kind::Template)
      ctx_.Fail(fmt::format("'{}' is not a template path (.template.json)", e.templateKey));
    // A template already in the library needs no file on disk. This only checks that the template
    // can be found; CreatePlacement fetches it.
    if (!TemplateLibrary::IsLoaded(e.templateKey) && !AssetPath::Exists(e.templateKey))
      ctx_.Fail(fmt::format("missing template: there is no file {}", AssetPath::Display(e.templateKey)));
  }

  void ParseTransform(const Json& json, Entry& e, bool placement) {
    auto g = ctx_.Enter("transform");
    ctx_.Expect(json.is_object(), json, "an object");
    CheckKeys(json, kTransformKeys, "a transform", ctx_);
    if (json.contains("type")) {
      auto gt = ctx_.Enter("type");
      if (placement) ctx_.Fail("a placement keeps the transform type of its template");
      ctx_.Expect(json["type"].is_string(), json["type"], "a type name");
      const TypeInfo* type = TypeRegistry::Find(json["type"].get<std::string>());
      if (!type) ctx_.Fail(fmt::format("unknown type '{}'", json["type"].get<std::string>()));
      if (!type->IsA(typeid(Transform)) || !type->CanCreate())
        ctx_.Fail(fmt::format("{} is not a transform type that can be created", type->name));
      e.transformType = type;
    }
    if (json.contains("id")) {
      auto gi = ctx_.Enter("id");
      e.transformId = ReadId(json["id"], ctx_);
      Declare(*e.transformId);
    }
    if (json.contains("fields")) {
      auto gf = ctx_.Enter("fields");
      ctx_.Expect(json["fields"].is_object(), json["fields"], "an object of fields");
    }
  }

  void ParseComponents(const Json& list, Entry& e) {
    auto g = ctx_.Enter("components");
    ctx_.Expect(list.is_array(), list, "an array of components");
    e.components.reserve(list.size());
    for (size_t k = 0; k < list.size(); ++k) {
      auto gk = ctx_.Enter(k);
      const Json& json = list[k];
      ctx_.Expect(json.is_object(), json, "a component object");
      CheckKeys(json, kComponentKeys, "a component", ctx_);
      ComponentEntry comp;
      comp.index = k;
      comp.type = ParseComponentType(json);
      if (const Json* id = Member(json, "id")) {
        auto gi = ctx_.Enter("id");
        comp.id = ReadId(*id, ctx_);
        Declare(*comp.id);
      }
      ReadEnabled(json, *comp.type, comp.enabled, ctx_);
      if (const Json* fields = Member(json, "fields")) {
        auto gf = ctx_.Enter("fields");
        ctx_.Expect(fields->is_object(), *fields, "an object of fields");
      }
      e.components.push_back(comp);
    }
  }

  const TypeInfo* ParseComponentType(const Json& json) {
    const Json* value = Member(json, "type");
    if (!value) ctx_.Fail("the component has no \"type\"");
    auto g = ctx_.Enter("type");
    ctx_.Expect(value->is_string(), *value, "a type name");
    const std::string& name = value->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) ctx_.Fail(fmt::format("unknown type '{}'", name));
    if (!type->IsA(typeid(Component))) ctx_.Fail(fmt::format("{} is not a component type", name));
    if (type->IsA(typeid(Transform))) ctx_.Fail("the transform is given under \"transform\", not as a component");
    if (!type->CanCreate()) ctx_.Fail(fmt::format("{} is abstract and cannot be created", name));
    return type;
  }

  // Turns parent ids into child lists, then walks down from the roots to find loops. With entry 0
  // as a root and entries 1 and 2 naming each other as parent, the walk reaches only 0, and entry
  // 1 is reported. An entry has at most one parent, so the walk visits none twice and must end.
  // Without this check a loop would be left out of creation, and ReadAllFields would meet entries
  // with a null object.
  void LinkParents() {
    for (auto& e : entries_) {
      if (!e.parent) {
        roots_.push_back(e.index);
        continue;
      }
      auto it = objectEntries_.find(*e.parent);
      if (it == objectEntries_.end()) {
        auto g1 = ctx_.Enter(e.index);
        auto g2 = ctx_.Enter("parent");
        ctx_.Fail(fmt::format("dangling parent: no object in this file has the id {}", *e.parent));
      }
      entries_[it->second].children.push_back(e.index);
    }
    std::vector<bool> reached(entries_.size(), false);
    std::vector<size_t> stack(roots_.begin(), roots_.end());
    while (!stack.empty()) {
      size_t i = stack.back();
      stack.pop_back();
      reached[i] = true;
      for (size_t c : entries_[i].children) stack.push_back(c);
    }
    for (size_t i = 0; i < entries_.size(); ++i)
      if (!reached[i]) {
        auto g1 = ctx_.Enter(i);
        auto g2 = ctx_.Enter("parent");
        ctx_.Fail("the parent chain loops back to this object");
      }
  }

  // Creates the entry before its children, since each child is attached to its parent's finished
  // transform. Only structure and plain settings are handled here; field values wait for
  // ReadAllFields.
  void Create(Entry& e, GameObject* parent) {
    if (!e.templateKey.empty()) {
      CreatePlacement(e);
    } else {
      // An entry's own name comes first. Without one, a root takes the default root name if that
      // is not empty, and anything else becomes "GameObject". With the default "Level", an unnamed
      // root is called "Level" and its unnamed child "GameObject".
      std::string name = e.settings.name                          ? *e.settings.name
                         : (!parent && !defaultRootName_.empty()) ? defaultRootName_
                                                                  : "GameObject";
      const TypeInfo* transformType = e.transformType ? e.transformType : TypeRegistry::Find<Transform>();
      e.object = GameObject::CreateWithTransform(
          name, std::static_pointer_cast<Transform>(HierarchyCloner::MakeComponent(*transformType)), asTemplate_,
          e.components.size(), e.children.size());
      // Recorded right after creation, so that a failure in any later step can still have this
      // object removed by the surrounding transaction.
      LoadTransaction::RecordObject(e.object);
      e.object->setTypeInfo(TypeRegistry::Find<GameObject>());
    }
    // For a placement, these ids name the root of the copy and its transform. The ids used inside
    // the template go into e.inner instead, so the two numberings cannot collide.
    if (e.id) ids_[*e.id] = Ref<Object>(e.object);
    if (e.transformId) ids_[*e.transformId] = Ref<Object>(e.object->transform());
    if (parent) e.object->transform()->SetParent(parent->transform(), false);
    // Applied after attaching, so the active switch is set on an object that already has its place
    // in the hierarchy.
    e.settings.Apply(*e.object);
    for (auto& comp : e.components) {
      comp.created = e.object->AddComponentInstance(HierarchyCloner::MakeComponent(*comp.type));
      if (comp.id) ids_[*comp.id] = Ref<Object>(comp.created);
    }
    for (size_t child : e.children) Create(entries_[child], e.object);
  }

  // Clones the template and works out which copy each template id now stands for. The library
  // gives id to original and the clone map gives original to copy; joined, they give id to copy.
  // If id 7 is original A and A was cloned as B, then inner[7] is B. An original that is gone or
  // has no copy gets no entry, so a reference to it resolves to null.
  void CreatePlacement(Entry& e) {
    try {
      const LoadedObjects& placed = TemplateLibrary::Get(e.templateKey);
      CloneMap map;
      e.object = HierarchyCloner::Clone(*placed.roots.front().get(), map, asTemplate_);
      for (auto& [id, ref] : placed.ids) {
        Object* copy = ref ? map.Find(ref.get()) : nullptr;
        if (copy) e.inner[id] = Ref<Object>(copy);
      }
    } catch (const DataError& err) {
      // An error from this file passes through unchanged. One from another file keeps its own file
      // and field path and gains a note of who placed it, so with nested placements each level
      // adds its own note and the chain can be read from the message.
      if (err.file() == ctx_.file()) throw;
      throw DataError(err.file(), err.fieldPath(),
                      err.detail() + fmt::format(" (placed by {}: objects[{}])", ctx_.file(), e.index));
    } catch (const std::runtime_error& err) {
      // Creation runs after the guards of Parse have ended, so the path to this entry is entered
      // again by hand.
      auto g1 = ctx_.Enter("objects");
      auto g2 = ctx_.Enter(e.index);
      ctx_.Fail(err.what());
    }
  }

  // Goes through the entries in file order, once everything exists, so references work forwards
  // and backwards. The parse has already checked that each "fields" member is an object.
  void ReadAllFields() {
    auto guard = ctx_.Enter("objects");
    for (auto& e : entries_) {
      auto g = ctx_.Enter(e.index);
      const Json& json = *e.json;
      if (json.contains("transform") && json["transform"].contains("fields")) {
        auto gt = ctx_.Enter("transform");
        auto gf = ctx_.Enter("fields");
        Transform* t = e.object->transform();
        // The type is taken from the live transform, because e.transformType is null both for a
        // placement and for an object that names no transform type.
        Serializer::ReadFields(*TypeRegistry::TypeOf(*t), Serializer::InstanceOf(*t), json["transform"]["fields"],
                               ctx_);
      }
      for (auto& comp : e.components) ReadComponent(json["components"][comp.index], comp);
      // Overrides come after the placement's own "transform" fields, so where both set the same
      // field of the root transform, the override wins.
      if (json.contains("overrides")) ReadOverrides(json["overrides"], e);
    }
  }

  void ReadComponent(const Json& json, const ComponentEntry& comp) {
    auto gc = ctx_.Enter("components");
    auto gk = ctx_.Enter(comp.index);
    if (json.contains("fields")) {
      auto gf = ctx_.Enter("fields");
      Serializer::ReadFields(*comp.type, Serializer::InstanceOf(*comp.created), json["fields"], ctx_);
    }
    // Set after the fields, so a behaviour being switched on or off already holds its loaded
    // values.
    if (comp.enabled) static_cast<Behaviour*>(comp.created)->setEnabled(*comp.enabled);
  }

  void ReadOverrides(const Json& list, Entry& e) {
    auto g = ctx_.Enter("overrides");
    ctx_.Expect(list.is_array(), list, "an array of overrides");
    for (size_t k = 0; k < list.size(); ++k) {
      auto gk = ctx_.Enter(k);
      ApplyOverride(list[k], e);
    }
  }

  // Changes one object or component inside a placed copy. The id is looked up in e.inner, so it is
  // the number used in the template's file and not one of this file. What the id turns out to name
  // decides which members are allowed, and a mismatch fails before that target is changed.
  void ApplyOverride(const Json& json, Entry& e) {
    ctx_.Expect(json.is_object(), json, "an override object");
    CheckKeys(json, kOverrideKeys, "an override", ctx_);
    if (!json.contains("id"))
      ctx_.Fail("an override needs the \"id\" of an object or component of the placed template");
    Object* target = nullptr;
    {
      auto gi = ctx_.Enter("id");
      int64_t id = ReadId(json["id"], ctx_);
      auto it = e.inner.find(id);
      target = it == e.inner.end() ? nullptr : it->second.get();
      if (!target)
        ctx_.Fail(fmt::format("dangling override: {} has no object or component with the id {}", e.templateKey, id));
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      if (json.contains("fields") || json.contains("enabled"))
        ctx_.Fail("the id names an object; \"fields\" and \"enabled\" override components");
      ObjectSettings settings;
      settings.Parse(json, ctx_);
      settings.Apply(*go);
      return;
    }
    if (json.contains("name") || json.contains("active") || json.contains("layer") || json.contains("tag"))
      ctx_.Fail("the id names a component; \"name\", \"active\", \"layer\" and \"tag\" override objects");
    const TypeInfo& type = *TypeRegistry::TypeOf(*target);
    if (json.contains("fields")) {
      auto gf = ctx_.Enter("fields");
      Serializer::ReadFields(type, Serializer::InstanceOf(*target), json["fields"], ctx_);
    }
    std::optional<bool> enabled;
    ReadEnabled(json, type, enabled, ctx_);
    if (enabled) static_cast<Behaviour*>(target)->setEnabled(*enabled);
  }

  // Held by reference, with pointers into it in entries_, so the document must stay alive and
  // unchanged for the whole run.
  const Json& doc_;
  ReadContext ctx_;
  bool asTemplate_;
  bool singleRoot_;
  std::string defaultRootName_;
  std::vector<Entry> entries_;
  std::vector<size_t> roots_;
  // Holds the ids of objects and placements only, so a component or transform id cannot serve as a
  // "parent" or a "placed" value.
  std::unordered_map<int64_t, size_t> objectEntries_;
  std::unordered_set<int64_t> declared_;
  std::unordered_map<int64_t, Ref<Object>> ids_;
};

}  // namespace

LoadedObjects ObjectFileLoader::Load(const Json& doc, const std::string& displayName, Mode mode,
                                     const std::string& defaultRootName,
                                     const std::function<void(const LoadedObjects&)>& created) {
  // The builder lasts only for this call. No transaction is opened here, so objects created before
  // a failure are undone only if the caller is running inside one.
  return Builder(doc, displayName, mode, defaultRootName).Run(created);
}

}  // namespace engine
