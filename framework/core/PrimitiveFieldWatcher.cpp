#include "framework/core/PrimitiveFieldWatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/Registration.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WriteContext.h"

namespace {

template <class V>
bool ReadJson(const engine::Json& json, V& out) {
  try {
    out = json.get<V>();
    return true;
  } catch (const engine::Json::exception&) {
    return false;
  }
}

}  // namespace

void PrimitiveFieldWatcher::Evaluate() {
  FieldValue value = GetFieldValue();
  for (const PrimitiveCase& primitiveCase : cases) {
    if (IsMatch(value, primitiveCase)) {
      primitiveCase.onMatch.Invoke();
      return;
    }
  }
  onDefault.Invoke();
}

void PrimitiveFieldWatcher::Start() {
  if (evaluateOnStart) Evaluate();
  if (reactive) lastValue = GetFieldValue();
}

void PrimitiveFieldWatcher::Update() {
  if (!reactive) return;
  FieldValue value = GetFieldValue();
  if (SameValue(value, lastValue)) return;
  lastValue = std::move(value);
  Evaluate();
}

// Every registered field and property counts as public: the registry knows no visibility.
PrimitiveFieldWatcher::FieldValue PrimitiveFieldWatcher::GetFieldValue() const {
  engine::Object* target = targetObject.get();
  if (!target || selectedField.empty()) return {};
  const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*target);
  const engine::FieldInfo* field = type ? type->FindField(selectedField) : nullptr;
  if (!field) return {};
  void* instance = static_cast<void*>(target);
  const std::type_index kind = field->valueType;
  if (field->address) {
    void* member = field->address(instance);
    if (kind == typeid(int)) return *static_cast<int*>(member);
    if (kind == typeid(float)) return *static_cast<float*>(member);
    if (kind == typeid(std::string)) return *static_cast<std::string*>(member);
    if (kind == typeid(bool)) return *static_cast<bool*>(member);
  }
  engine::WriteContext context;
  engine::Json json = field->write(instance, context);
  if (kind == typeid(int)) {
    int v = 0;
    if (ReadJson(json, v)) return v;
  } else if (kind == typeid(float)) {
    float v = 0;
    if (ReadJson(json, v)) return v;
  } else if (kind == typeid(std::string)) {
    std::string v;
    if (ReadJson(json, v)) return v;
  } else if (kind == typeid(bool)) {
    bool v = false;
    if (ReadJson(json, v)) return v;
  }
  return OtherValue{kind, std::move(json)};
}

bool PrimitiveFieldWatcher::IsMatch(const FieldValue& value, const PrimitiveCase& primitiveCase) {
  if (const int* v = std::get_if<int>(&value)) return *v == primitiveCase.intValue;
  if (const float* v = std::get_if<float>(&value)) {
    float a = *v;
    float b = primitiveCase.floatValue;
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
  }
  if (const std::string* v = std::get_if<std::string>(&value)) return *v == primitiveCase.stringValue;
  if (const bool* v = std::get_if<bool>(&value)) return *v == primitiveCase.boolValue;
  return false;
}

// Value equality; two NaNs are the same value.
bool PrimitiveFieldWatcher::SameValue(const FieldValue& a, const FieldValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  return a == b;
}

ENGINE_REGISTER_STRUCT(PrimitiveCase, FIELD(stringValue), FIELD(intValue), FIELD(floatValue), FIELD(boolValue),
                       FIELD(onMatch))
ENGINE_REGISTER_TYPE(PrimitiveFieldWatcher, engine::Behaviour, FIELD(targetObject), FIELD(selectedField),
                     FIELD(evaluateOnStart), FIELD(reactive), FIELD(cases), FIELD(onDefault), METHOD(Evaluate))
