/*
 * Keeps a static table from label identity to the entities that registered it, and answers queries
 * from that table or, for an unlisted label, from a scene search. Registration creates an entry on
 * first use, and removing the last entity deletes it. Queries return copies, so callers can change
 * their result without touching the table.
 */
#include "framework/core/LabelRegistry.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/StaticState.h"
#include "framework/core/LabelledEntity.h"

namespace Solvane {

void LabelRegistry::RegisterLabel(const engine::Ref<Label>& label, LabelledEntity* entity) {
  if (label == nullptr) return;
  Entry& entry = tagDictionary[label.handle()];
  entry.label = label;
  auto same = [entity](const engine::Ref<LabelledEntity>& e) { return e.SameAs(entity); };
  // Entities register again on each enable, so one that is already listed is not added twice.
  if (std::none_of(entry.entities.begin(), entry.entities.end(), same)) entry.entities.emplace_back(entity);
}

void LabelRegistry::UnregisterLabel(const engine::Ref<Label>& label, LabelledEntity* entity) {
  if (label == nullptr) return;
  auto it = tagDictionary.find(label.handle());
  if (it == tagDictionary.end()) return;
  Entities& entities = it->second.entities;
  auto found = std::find_if(entities.begin(), entities.end(), [entity](const auto& e) { return e.SameAs(entity); });
  if (found != entities.end()) entities.erase(found);
  // An empty entry must go: if it stayed, a query would take it as the answer and skip the scene
  // search. Erasing it also releases the label reference it held.
  if (entities.empty()) tagDictionary.erase(it);
}

std::optional<LabelRegistry::Entities> LabelRegistry::GetEntities(const engine::Ref<Label>& tagIdentifier,
                                                                  bool includeInactive) {
  std::optional<Entities> found = ForceGetEntities(tagIdentifier, includeInactive);
  if (!found) return std::nullopt;
  // The filter can leave an empty vector, which differs from no value: with two listed entities,
  // both disabled, the caller gets an empty list, and TryGetEntities turns that into false.
  return includeInactive ? *found : GetOnlyActivesEntities(*found);
}

bool LabelRegistry::TryGetEntities(const engine::Ref<Label>& tagIdentifier, std::optional<Entities>& entities,
                                   bool includeInactive) {
  entities.reset();
  if (tagIdentifier == nullptr) return false;
  entities = GetEntities(tagIdentifier, includeInactive);
  return entities && !entities->empty();
}

void LabelRegistry::ClearAll() { tagDictionary.clear(); }

std::optional<LabelRegistry::Entities> LabelRegistry::ForceGetEntities(const engine::Ref<Label>& label,
                                                                       bool includeInactive) {
  if (label == nullptr) return std::nullopt;
  auto it = tagDictionary.find(label.handle());
  // A listed entry is returned whole, whatever the flag says; GetEntities does the filtering
  // afterwards.
  if (it != tagDictionary.end()) return it->second.entities;
  Entities collected;
  // The search result is not stored in the table, so each query for an unlisted label walks the
  // scene objects again.
  for (LabelledEntity* entity : engine::FindObjectsOfType<LabelledEntity>(includeInactive)) {
    auto labels = entity->Identifiers();
    bool carries = std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.SameAs(label); });
    bool seen = std::any_of(collected.begin(), collected.end(), [&](const auto& e) { return e.SameAs(entity); });
    if (carries && !seen) collected.emplace_back(entity);
  }
  if (collected.empty()) return std::nullopt;
  return collected;
}

LabelRegistry::Entities LabelRegistry::GetOnlyActivesEntities(const Entities& entities) {
  Entities actives;
  // The null test comes first because a listed reference may no longer lead to an entity.
  for (const auto& entity : entities)
    if (entity != nullptr && entity->isActiveAndEnabled()) actives.push_back(entity);
  return actives;
}

// The table is static and outlives single objects, so ClearAll is hooked to the engine's reset of
// static state.
ENGINE_STATIC_RESET(LabelRegistry, &LabelRegistry::ClearAll)

}  // namespace Solvane
