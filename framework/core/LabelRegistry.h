#pragma once
// Which entities carry a label. A label is listed only while some entity has registered it;
// a query for one that is not listed searches the loaded scenes instead.
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/Label.h"

namespace Solvane {

class LabelledEntity;

class LabelRegistry {
 public:
  LabelRegistry() = delete;
  using Entities = std::vector<engine::Ref<LabelledEntity>>;

  static void RegisterLabel(const engine::Ref<Label>& label, LabelledEntity* entity);
  static void UnregisterLabel(const engine::Ref<Label>& label, LabelledEntity* entity);
  // Nothing for a null label or when no entity is found; else all found entities, or without
  // includeInactive only those active and enabled (possibly none).
  static std::optional<Entities> GetEntities(const engine::Ref<Label>& tagIdentifier, bool includeInactive);
  // True when GetEntities finds a non-empty array; entities is reset first.
  static bool TryGetEntities(const engine::Ref<Label>& tagIdentifier, std::optional<Entities>& entities,
                             bool includeInactive);
  static void ClearAll();

 private:
  struct Entry {
    engine::Ref<Label> label;  // keeps the key's handle alive
    Entities entities;
  };

  static std::optional<Entities> ForceGetEntities(const engine::Ref<Label>& label, bool includeInactive);
  static Entities GetOnlyActivesEntities(const Entities& entities);

  // Keyed by the label's identity.
  static inline std::unordered_map<const engine::detail::ObjectHandle*, Entry> tagDictionary;
};

}  // namespace Solvane
