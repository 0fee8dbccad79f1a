#pragma once
// Copies of object hierarchies for Instantiate and for templates placed inside other files:
// objects and components through the registry, serialized fields only, references into the
// copied hierarchy remapped to the copies.
#include <memory>

#include "engine/core/Instantiate.h"

namespace engine {

struct TypeInfo;

class HierarchyCloner {
 public:
  // Scene objects go to the current creation scene; template objects stay outside scenes.
  // Throws std::runtime_error before creating anything when a component type is not registered.
  static GameObject* Clone(const GameObject& original, CloneMap& map, bool asTemplate);
  // A new component of a registered component type (a transform type included), its type set.
  static std::shared_ptr<Component> MakeComponent(const TypeInfo& type);
  // Installs Clone as Instantiate's copy hook.
  static void Install();
};

}  // namespace engine
