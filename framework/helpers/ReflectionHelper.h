#pragma once
// Typed callables over the registered fields and properties of the type registry: a field
// reader, and a property's getter and setter. Each call builds its callable anew.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/Json.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WriteContext.h"

namespace Solvane::Helpers {

class ReflectionHelper {
 public:
  // TField is the field's own type, or engine::Json to read any field as its data-file value.
  // Throws std::invalid_argument when TTarget does not declare or inherit the field, or its
  // type cannot be read as TField.
  template <class TTarget, class TField>
  static std::function<TField(TTarget&)> CompileAccessor(const engine::FieldInfo& field) {
    CheckDeclared<TTarget>(field);
    CheckType<TField>(field, "CompileAccessor");
    return [field](TTarget& target) { return Read<TField>(field, InstanceOf(target)); };
  }
  template <class TTarget, class TField>
  static std::function<TField(TTarget&)> CompileAccessor(std::string_view fieldName) {
    return CompileAccessor<TTarget, TField>(FindMember<TTarget>(fieldName));
  }

  // Throws std::invalid_argument("Property does not have a getter") when it cannot be read.
  template <class TTarget, class TProperty>
  static std::function<TProperty(TTarget&)> CompileGetter(const engine::FieldInfo& property) {
    if (!property.write && !property.address) throw std::invalid_argument("Property does not have a getter");
    CheckDeclared<TTarget>(property);
    CheckType<TProperty>(property, "CompileGetter");
    return [property](TTarget& target) { return Read<TProperty>(property, InstanceOf(target)); };
  }
  template <class TTarget, class TProperty>
  static std::function<TProperty(TTarget&)> CompileGetter(std::string_view propertyName) {
    return CompileGetter<TTarget, TProperty>(FindMember<TTarget>(propertyName));
  }

  // Throws std::invalid_argument("Property does not have a setter") when it cannot be written.
  template <class TTarget, class TProperty>
  static std::function<void(TTarget&, TProperty)> CompileSetter(const engine::FieldInfo& property) {
    if (!property.read && !property.address) throw std::invalid_argument("Property does not have a setter");
    CheckDeclared<TTarget>(property);
    if (property.valueType != typeid(TProperty)) throw Mismatch<TProperty>(property, "CompileSetter");
    return [property](TTarget& target, TProperty value) { Write(property, InstanceOf(target), std::move(value)); };
  }
  template <class TTarget, class TProperty>
  static std::function<void(TTarget&, TProperty)> CompileSetter(std::string_view propertyName) {
    return CompileSetter<TTarget, TProperty>(FindMember<TTarget>(propertyName));
  }

 private:
  template <class TTarget>
  static const engine::TypeInfo& Registered() {
    const engine::TypeInfo* type = engine::TypeRegistry::Find<TTarget>();
    if (!type)
      throw std::invalid_argument(engine::TypeRegistry::NameOf(typeid(TTarget)) +
                                  " is not registered with the type registry");
    return *type;
  }

  template <class TTarget>
  static const engine::FieldInfo& FindMember(std::string_view name) {
    const engine::TypeInfo& type = Registered<TTarget>();
    const engine::FieldInfo* field = type.FindField(name);
    if (!field)
      throw std::invalid_argument(type.name + " has no registered field '" + std::string(name) + "' (it has " +
                                  type.FieldNames() + ")");
    return *field;
  }

  template <class TTarget>
  static void CheckDeclared(const engine::FieldInfo& field) {
    const engine::TypeInfo& type = Registered<TTarget>();
    for (const engine::FieldInfo* own : type.AllFields())
      if (own == &field) return;
    throw std::invalid_argument("'" + field.name + "' is not a field of " + type.name + " or its bases");
  }

  template <class TValue>
  static void CheckType(const engine::FieldInfo& field, const char* operation) {
    if constexpr (!std::is_same_v<TValue, engine::Json>) {
      if (field.valueType != typeid(TValue)) throw Mismatch<TValue>(field, operation);
    }
  }

  template <class TValue>
  static std::invalid_argument Mismatch(const engine::FieldInfo& field, const char* operation) {
    return std::invalid_argument(std::string(operation) + ": '" + field.name + "' holds a value of C++ type " +
                                 field.valueType.name() + ", not " +
                                 engine::TypeRegistry::NameOf(typeid(TValue)));
  }

  template <class TTarget>
  static void* InstanceOf(TTarget& target) {
    if constexpr (std::is_base_of_v<engine::Object, TTarget>)
      return static_cast<engine::Object*>(&target);
    else
      return &target;
  }

  template <class TValue>
  static TValue Read(const engine::FieldInfo& field, void* instance) {
    if constexpr (std::is_same_v<TValue, engine::Json>) {
      engine::WriteContext ctx;
      return field.write(instance, ctx);
    } else {
      if (field.address) return *static_cast<TValue*>(field.address(instance));
      engine::WriteContext ctx;
      return engine::JsonUtility::FromJson<TValue>(field.write(instance, ctx).dump());
    }
  }

  template <class TValue>
  static void Write(const engine::FieldInfo& field, void* instance, TValue value) {
    if (field.address) {
      *static_cast<TValue*>(field.address(instance)) = std::move(value);
      return;
    }
    engine::WriteContext writeCtx;
    const engine::Json json = engine::FieldCodec<TValue>::Write(value, writeCtx);
    engine::ReadContext readCtx("ReflectionHelper");
    field.read(instance, json, readCtx);
  }
};

}  // namespace Solvane::Helpers
