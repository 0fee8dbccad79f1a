/*
 * Holds an object's labels and keeps LabelRegistry in step with them: enabling registers them, the
 * add and remove calls adjust both sides, and destruction unregisters them. Separately, it fills a
 * type-keyed cache of sibling components on waking or at the first lookup, whichever comes first.
 */
#include "framework/core/LabelledEntity.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "framework/core/LabelRegistry.h"
#include "framework/core/TypeNames.h"

namespace Solvane {

// Can be repeated freely, since the registry skips null labels and entities it already lists.
void LabelledEntity::ForceRegister() {
  for (const auto& label : labels) LabelRegistry::RegisterLabel(label, this);
}

void LabelledEntity::AddIdentifier(const engine::Ref<Label>& identifier) {
  auto same = [&](const engine::Ref<Label>& l) { return l.SameAs(identifier); };
  if (std::any_of(labels.begin(), labels.end(), same)) return;
  labels.push_back(identifier);
  LabelRegistry::RegisterLabel(identifier, this);
}

void LabelledEntity::RemoveIdentifier(const engine::Ref<Label>& identifier) {
  auto it = std::find_if(labels.begin(), labels.end(), [&](const engine::Ref<Label>& l) { return l.SameAs(identifier); });
  if (it == labels.end()) return;
  labels.erase(it);
  LabelRegistry::UnregisterLabel(identifier, this);
}

void LabelledEntity::Awake() { RegisterComponents(); }

void LabelledEntity::OnEnable() { ForceRegister(); }

// Labels are withdrawn here and not on disable, so a disabled entity stays listed and queries for
// active ones have to filter it out.
void LabelledEntity::OnDestroy() {
  for (const auto& label : labels) LabelRegistry::UnregisterLabel(label, this);
}

void LabelledEntity::RegisterComponents() {
  // GetComponent also calls this, possibly before Awake, so the flag keeps the cache from being
  // filled twice.
  if (_componentsRegistered) return;
  for (const auto& component : gameObject()->components()) {
    engine::Component* c = component.get();
    if (c == this || c->IsDestroyed()) continue;
    // The key is the component's run-time type, and try_emplace keeps the first of several with
    // the same type.
    _components.try_emplace(typeid(*c), c);
  }
  _componentsRegistered = true;
}

void LabelledEntity::LogMissing(const std::type_info& type) const {
  engine::Log::Error(fmt::format("Component of type {} not found on {}", TypeNames::FullName(type), gameObject()->name()));
}

ENGINE_REGISTER_TYPE(LabelledEntity, engine::Behaviour, PRIVATE_FIELD(labels), METHOD(AddIdentifier),
                     METHOD(RemoveIdentifier), PROPERTY(Identifiers))

}  // namespace Solvane
