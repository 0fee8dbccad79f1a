#pragma once
// A tag for scene objects, as an asset: LabelledEntity components carry labels, and
// LabelRegistry answers which entities carry one.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/ScriptableObject.h"

namespace Solvane {

class LabelledEntity;

class Label : public engine::ScriptableObject {
 public:
  Label() { setName("New_Label"); }

  using EntityArray = std::optional<std::vector<engine::Ref<LabelledEntity>>>;

  // Every entity that carries the label, and only those active and enabled; nothing when none is found.
  EntityArray EntitiesAll();
  EntityArray Entities();

  bool addDescription = false;
  std::string description;  // documentation only
};

}  // namespace Solvane
