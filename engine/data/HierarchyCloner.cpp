/*
 * Copies a tree of game objects in three steps. A checking walk over the original rejects any
 * component that cannot be made and counts what the copy needs. A second walk builds the objects
 * and components, recording each original and its copy in the CloneMap and listing the component
 * pairs. Only then are field values copied, pair by pair, with that map as context.
 */
#include "engine/data/HierarchyCloner.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/CopyContext.h"
#include "engine/data/LoadTransaction.h"
#include "engine/data/Serializer.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

struct CopiedComponent {
  const Component* from;
  Component* to;
  const TypeInfo* type;
};

// Walks up the parents, putting each name in front: Gun under Arm under Player gives
// "Player/Arm/Gun".
std::string PathName(const GameObject& go) {
  std::string path = go.name();
  for (const GameObject* p = go.ParentObject(); p; p = p->ParentObject()) path = p->name() + "/" + path;
  return path;
}

const TypeInfo& CopyableType(const Component& c, const GameObject& owner) {
  const TypeInfo* t = TypeRegistry::TypeOf(c);
  if (!t || !t->CanCreate())
    throw std::runtime_error(fmt::format(
        "Instantiate: the component {} on '{}' cannot be copied: its type is {}; register it with "
        "ENGINE_REGISTER_TYPE",
        TypeRegistry::NameOf(typeid(c)), PathName(owner), t ? "abstract" : "not registered with the type registry"));
  return *t;
}

// Counts the objects and components that the copy will make.
size_t CheckCopyable(const GameObject& go) {
  // Starts at one for the object itself; its transform is counted among the components. An object
  // with a transform and two other live components adds 4, matching the entries CopyTree puts in
  // the map.
  size_t count = 1;
  for (auto& c : go.components())
    if (!c->IsDestroyed()) {
      CopyableType(*c, go);
      ++count;
    }
  for (Transform* child : go.transform()->children()) count += CheckCopyable(*child->gameObject());
  return count;
}

// Builds parents before children and leaves serialized fields for Clone to fill, since a field may
// refer to an object further on in the tree that has no copy yet.
GameObject* CopyTree(const GameObject& original, GameObject* parent, CloneMap& map, bool asTemplate,
                     std::vector<CopiedComponent>& copied) {
  Transform* source = original.transform();
  const TypeInfo& transformType = CopyableType(*source, original);
  GameObject* go = GameObject::CreateWithTransform(
      original.name(), std::static_pointer_cast<Transform>(HierarchyCloner::MakeComponent(transformType)), asTemplate,
      original.components().size() - 1, source->children().size());
  LoadTransaction::RecordObject(go);
  go->setTypeInfo(TypeRegistry::Find<GameObject>());
  map.Add(&original, go);
  map.Add(source, go->transform());
  copied.push_back({source, go->transform(), &transformType});
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->setLayer(original.layer());
  go->setTag(original.tag());
  for (auto& c : original.components()) {
    // The transform was already made with the object, and destroyed components were not counted by
    // CheckCopyable either.
    if (c.get() == source || c->IsDestroyed()) continue;
    const TypeInfo& type = CopyableType(*c, original);
    Component* copy = go->AddComponentInstance(HierarchyCloner::MakeComponent(type));
    map.Add(c.get(), copy);
    copied.push_back({c.get(), copy, &type});
  }
  for (Transform* child : source->children()) CopyTree(*child->gameObject(), go, map, asTemplate, copied);
  // activeSelf is the object's own flag, so each copy in the recursion takes it from its own
  // original.
  if (!original.activeSelf()) go->SetActive(false);
  return go;
}

}  // namespace

std::shared_ptr<Component> HierarchyCloner::MakeComponent(const TypeInfo& type) {
  std::shared_ptr<Object> made = type.factory();
  // The static cast below is unchecked, so a factory that yields null or another kind of object
  // must be stopped here.
  if (!KindCast<Component>(made.get())) throw std::logic_error(fmt::format("{} makes no component", type.name));
  auto c = std::static_pointer_cast<Component>(std::move(made));
  c->setTypeInfo(&type);
  return c;
}

GameObject* HierarchyCloner::Clone(const GameObject& original, CloneMap& map, bool asTemplate) {
  // Runs before anything is created, so an unregistered type throws with nothing to undo.
  const size_t count = CheckCopyable(original);
  WakeBatch batch;
  std::vector<CopiedComponent> copied;
  copied.reserve(count);
  map.Reserve(count);
  GameObject* root = nullptr;
  try {
    root = CopyTree(original, nullptr, map, asTemplate, copied);
    CopyContext ctx(map);
    for (auto& c : copied) {
      auto* transform = KindCast<Transform>(c.to);
      if (transform) transform->BeginFieldCopy();
      Serializer::CopyFields(*c.type, Serializer::InstanceOf(*c.from), Serializer::InstanceOf(*c.to), ctx);
      if (transform) transform->EndFieldCopy();
      // The enabled flag is carried over apart from the fields. The static cast holds because the
      // copy was made from its original's own type.
      if (auto* b = KindCast<Behaviour>(c.from)) static_cast<Behaviour*>(c.to)->setEnabled(b->enabled());
    }
  } catch (...) {
    if (root) Object::DestroyImmediate(root);
    throw;
  }
  return root;
}

void HierarchyCloner::Install() {
  SetCloneHook([](const GameObject& original, CloneMap& map) { return Clone(original, map, false); });
}

}  // namespace engine
