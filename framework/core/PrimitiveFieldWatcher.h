#pragma once
// Watches one public field or public property of another object, found by name in the type
// registry, and runs the callback list of the first case that matches its value (or onDefault).
// Reactive watchers evaluate again in the first frame that sees a changed value.
#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/CallbackList.h"
#include "engine/data/Json.h"
#include "engine/data/TypeInfo.h"
#include "framework/core/PrimitiveCase.h"

class PrimitiveFieldWatcher : public engine::Behaviour {
 public:
  // Reads the value once; at most one callback list runs.
  void Evaluate();

  engine::Ref<engine::Object> targetObject;
  std::string selectedField;  // the member's exact name
  bool evaluateOnStart = true;
  bool reactive = false;  // "Reevaluate when the field changes"
  std::vector<PrimitiveCase> cases;
  engine::CallbackList onDefault;

 protected:
  void Start() override;
  void Update() override;

 private:
  // A value of a type no case can match, kept in its data-file form so changes are still seen.
  struct OtherValue {
    std::type_index type = typeid(void);
    engine::Json json;
    bool operator==(const OtherValue& other) const { return type == other.type && json == other.json; }
  };
  using FieldValue = std::variant<std::monostate, int, float, std::string, bool, OtherValue>;

  FieldValue GetFieldValue() const;
  static const engine::FieldInfo* PublicField(const engine::TypeInfo& type, const std::string& name);
  static const engine::PropertyInfo* PublicProperty(const engine::TypeInfo& type, const std::string& name);
  static FieldValue Classify(std::type_index kind, const std::any& value, const std::function<engine::Json()>& asData);
  static bool IsMatch(const FieldValue& value, const PrimitiveCase& primitiveCase);
  static bool SameValue(const FieldValue& a, const FieldValue& b);

  FieldValue lastValue;
};
