/*
 * Tries the forms of a reference from most to least lasting: asset path, template path, then
 * instance id. An object without a path falls through to the id.
 */
#include "engine/data/WriteContext.h"

#include "engine/core/GameObject.h"
#include "engine/data/ScriptableObject.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

Json WriteContext::EncodeReference(const Object* object) const {
  if (!object || object->IsDestroyed()) return nullptr;
  if (auto* asset = dynamic_cast<const ScriptableObject*>(object); asset && !asset->assetPath().empty())
    return asset->assetPath();
  if (auto* go = dynamic_cast<const GameObject*>(object)) {
    if (std::string path = TemplateLibrary::PathOf(go); !path.empty()) return path;
  }
  if (auto* c = dynamic_cast<const Component*>(object)) {
    const TypeInfo* type = TypeRegistry::TypeOf(*c);
    std::string path = TemplateLibrary::PathOf(c->gameObject());
    // A component is addressed through its template: path "a/b" and type Foo give "a/b#Foo".
    if (type && !path.empty()) return path + "#" + type->name;
  }
  return Json{{"instanceId", object->GetInstanceID()}};
}

}  // namespace engine
