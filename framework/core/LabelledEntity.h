#pragma once
// A scene object's labels, registered while the entity lives, and a cache of its sibling
// components by exact type, filled once when it wakes.
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/core/Label.h"

namespace Solvane {

class LabelledEntity : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Label>> Identifiers() const { return labels; }
  void ForceRegister();
  // Inspector buttons.
  void AddIdentifier(const engine::Ref<Label>& identifier);
  void RemoveIdentifier(const engine::Ref<Label>& identifier);

  // The cached sibling whose type is exactly T; logs an error and gives null otherwise.
  // Components added or removed after the cache was filled are not seen.
  template <class T>
  T* GetComponent() {
    RegisterComponents();
    auto it = _components.find(typeid(T));
    if (it == _components.end()) {
      LogMissing(typeid(T));
      return nullptr;
    }
    return dynamic_cast<T*>(it->second.get());
  }

  std::vector<engine::Ref<Label>> labels;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RegisterComponents();
  void LogMissing(const std::type_info& type) const;

  std::unordered_map<std::type_index, engine::Ref<engine::Component>> _components;
  bool _componentsRegistered = false;
};

}  // namespace Solvane
