/*
 * Reads the selected member into a variant, compares it with the cases in order and runs one
 * callback list. Start and Update decide when that happens, and lastValue holds the reading
 * against which a reactive watcher detects change. Reading goes from GetFieldValue through the
 * public member lookup to Classify, which fixes the variant's type and so which member of a case
 * is compared.
 */
#include "framework/core/PrimitiveFieldWatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/Registration.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WriteContext.h"

void PrimitiveFieldWatcher::Evaluate() {
  FieldValue value = GetFieldValue();
  // Order matters: if two cases both hold 5 and the value is 5, only the first one runs.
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
  // Read after Evaluate, so a change made by the callbacks just run becomes the starting point and
  // does not trigger again. If reactive is switched on later, lastValue is still empty and the
  // next Update evaluates as soon as it can read a value.
  if (reactive) lastValue = GetFieldValue();
}

void PrimitiveFieldWatcher::Update() {
  if (!reactive) return;
  FieldValue value = GetFieldValue();
  if (SameValue(value, lastValue)) return;
  // Stored before Evaluate, so if a callback changes the watched member again, the next Update
  // sees the difference.
  lastValue = std::move(value);
  Evaluate();
}

// Only what the target's type shows to everyone: a public instance field (inherited ones count),
// else a readable public property.
PrimitiveFieldWatcher::FieldValue PrimitiveFieldWatcher::GetFieldValue() const {
  engine::Object* target = targetObject.get();
  // No target or no name gives the empty alternative, which matches no case and therefore leads to
  // onDefault.
  if (!target || selectedField.empty()) return {};
  const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*target);
  if (!type) return {};
  const void* instance = static_cast<const void*>(target);
  if (const engine::FieldInfo* field = PublicField(*type, selectedField)) {
    engine::WriteContext context;
    // The data form is passed as a function, so it is produced only for types outside the four
    // matchable ones.
    return Classify(field->valueType, field->CanGet() ? field->get(instance) : std::any(),
                    [&] { return field->write(instance, context); });
  }
  if (const engine::PropertyInfo* property = PublicProperty(*type, selectedField))
    return Classify(property->valueType, property->get(instance), [&] { return property->write(instance); });
  return {};
}

const engine::FieldInfo* PrimitiveFieldWatcher::PublicField(const engine::TypeInfo& type, const std::string& name) {
  // The walk goes from the run-time type towards its bases, so a derived type's public member wins
  // over a base member of the same name.
  for (const engine::TypeInfo* t = &type; t; t = t->base)
    for (const engine::FieldInfo& f : t->fields)
      if (f.name == name && f.IsPublic()) return &f;
  return nullptr;
}

const engine::PropertyInfo* PrimitiveFieldWatcher::PublicProperty(const engine::TypeInfo& type,
                                                                  const std::string& name) {
  for (const engine::TypeInfo* t = &type; t; t = t->base)
    for (const engine::PropertyInfo& p : t->properties)
      if (p.name == name && p.IsPublic() && p.HasGetter()) return &p;
  return nullptr;
}

// The four matchable types by value; anything else in its data-file form, so that a reactive
// watcher still sees it change.
PrimitiveFieldWatcher::FieldValue PrimitiveFieldWatcher::Classify(std::type_index kind, const std::any& value,
                                                                  const std::function<engine::Json()>& asData) {
  if (kind == typeid(int)) return std::any_cast<int>(value);
  if (kind == typeid(float)) return std::any_cast<float>(value);
  if (kind == typeid(std::string)) return std::any_cast<std::string>(value);
  if (kind == typeid(bool)) return std::any_cast<bool>(value);
  engine::Json json;
  try {
    json = asData();
  } catch (const std::exception&) {
    // A value without a data form is still some value; it just cannot show a change.
  }
  // The type is stored beside the data, so two values with equal data but different types still
  // count as different.
  return OtherValue{kind, std::move(json)};
}

bool PrimitiveFieldWatcher::IsMatch(const FieldValue& value, const PrimitiveCase& primitiveCase) {
  if (const int* v = std::get_if<int>(&value)) return *v == primitiveCase.intValue;
  if (const float* v = std::get_if<float>(&value)) {
    float a = *v;
    float b = primitiveCase.floatValue;
    // The tolerance grows with the larger magnitude: near 100 it is about 0.0001, so 100 and
    // 100.00005 match while 100 and 100.0002 do not. The tiny lower bound keeps it above zero,
    // without which the strict comparison below would reject 0 against 0. A NaN matches no case.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
  }
  if (const std::string* v = std::get_if<std::string>(&value)) return *v == primitiveCase.stringValue;
  if (const bool* v = std::get_if<bool>(&value)) return *v == primitiveCase.boolValue;
  // Reached for the empty alternative and for OtherValue, which no case can describe.
  return false;
}

// Value equality; two NaNs are the same value.
bool PrimitiveFieldWatcher::SameValue(const FieldValue& a, const FieldValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  // NaN compares unequal to itself, so without this test a reactive watcher would evaluate in
  // every frame while the member stays NaN.
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  // Variants are equal only if they hold the same alternative, so int 1 and float 1 count as a
  // change.
  return a == b;
}

ENGINE_REGISTER_STRUCT(PrimitiveCase, FIELD(stringValue), FIELD(intValue), FIELD(floatValue), FIELD(boolValue),
                       FIELD(onMatch))
ENGINE_REGISTER_TYPE(PrimitiveFieldWatcher, engine::Behaviour, FIELD(targetObject), FIELD(selectedField),
                     FIELD(evaluateOnStart), FIELD(reactive), FIELD(cases), FIELD(onDefault), METHOD(Evaluate))
