#pragma once
// Typed callables over the registered fields and properties of the type registry (a field
// reader, a property's getter and setter), and the listing of registered extension functions.
// Each call builds its result anew; nothing is cached.
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/GenericTypes.h"
#include "engine/data/Json.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/MethodInfo.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WriteContext.h"

namespace Solvane::Helpers {

// Which methods of a type a listing looks at, combined with |.
enum class BindingFlags : unsigned {
  None = 0,
  Instance = 1,
  Static = 2,
  Public = 4,
  NonPublic = 8,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
  return static_cast<BindingFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

// What a first parameter may be for a type: the type itself, then its bases, then the interfaces
// it implements (for a sequence, Enumerable<element>).
struct ExtensionTarget {
  struct Form {
    std::type_index type;
    std::type_index openForm;
  };
  std::string name;
  std::vector<Form> forms;

  static ExtensionTarget Of(const engine::TypeInfo& type);
  template <class T>
  static ExtensionTarget Of() {
    using U = typename engine::detail::ParameterClass<T>::type;
    ExtensionTarget target;
    if (const engine::TypeInfo* registered = engine::TypeRegistry::Find<U>()) {
      target = Of(*registered);
    } else {
      target.name = engine::TypeRegistry::NameOf(typeid(U));
      target.forms.push_back({typeid(U), engine::OpenFormOf<U>()});
    }
    if constexpr (engine::detail::Sequence<U>) {
      using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<U&>()))>;
      target.forms.push_back({typeid(engine::Enumerable<Element>), engine::OpenFormOf<engine::Enumerable<Element>>()});
    }
    return target;
  }
  bool Accepts(const engine::ParameterInfo& parameter) const;
};

// A lazy listing: every begin() scans the registry afresh, one function at a time, so functions
// registered after the listing was made are found, and a caller that stops early pays only for
// what it looked at. It cannot be rewound; a new begin() is a new scan.
class ExtensionMethods {
 public:
  class iterator {
   public:
    using value_type = const engine::MethodInfo*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    const engine::MethodInfo* operator*() const { return current_; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(const iterator& other) const { return current_ == other.current_; }

   private:
    friend class ExtensionMethods;
    iterator(std::shared_ptr<const ExtensionTarget> target, BindingFlags flags);
    void Advance();
    bool Selected(const engine::MethodInfo& method) const;

    std::shared_ptr<const ExtensionTarget> target_;
    BindingFlags flags_ = BindingFlags::None;
    size_t module_ = 0, type_ = 0, method_ = 0;
    const engine::MethodInfo* current_ = nullptr;
  };

  ExtensionMethods(ExtensionTarget target, BindingFlags flags)
      : target_(std::make_shared<const ExtensionTarget>(std::move(target))), flags_(flags) {}
  iterator begin() const { return iterator(target_, flags_); }
  iterator end() const { return {}; }

 private:
  std::shared_ptr<const ExtensionTarget> target_;
  BindingFlags flags_;
};

class ReflectionHelper {
 public:
  // Modules whose full name holds this (case-sensitive) are the engine's own and never listed.
  static constexpr std::string_view kEngineModuleFragment = "engine_";

  // TField is the field's own type, std::any for its value as it is, or engine::Json for its
  // data-file value. A static field's reader ignores its argument. Throws std::invalid_argument
  // when TTarget does not declare or inherit an instance field, or its type cannot be read as TField.
  template <class TTarget, class TField>
  static std::function<TField(TTarget&)> CompileAccessor(const engine::FieldInfo& field) {
    if (field.isStatic) {
      if (!field.CanGet()) throw std::invalid_argument("CompileAccessor: '" + field.name + "' cannot be read");
      CheckType<TField>(field.valueType, field.name, "CompileAccessor");
      return [field](TTarget&) { return FromAny<TField>(field.get(nullptr)); };
    }
    CheckDeclared<TTarget>(field);
    CheckType<TField>(field.valueType, field.name, "CompileAccessor");
    return [field](TTarget& target) { return Read<TField>(field, InstanceOf(target)); };
  }
  // By name: an instance field of TTarget or its bases, else a static one.
  template <class TTarget, class TField>
  static std::function<TField(TTarget&)> CompileAccessor(std::string_view fieldName) {
    const engine::TypeInfo& type = Registered<TTarget>();
    if (const engine::FieldInfo* field = type.FindField(fieldName)) return CompileAccessor<TTarget, TField>(*field);
    if (const engine::FieldInfo* field = type.FindStaticField(fieldName))
      return CompileAccessor<TTarget, TField>(*field);
    throw NoMember(type, fieldName);
  }

  // A property's getter, public or private. Throws std::invalid_argument("Property does not have
  // a getter") when it has none; TProperty is its own type or std::any.
  template <class TTarget, class TProperty>
  static std::function<TProperty(TTarget&)> CompileGetter(const engine::PropertyInfo& property) {
    if (!property.HasGetter()) throw std::invalid_argument("Property does not have a getter");
    CheckDeclared<TTarget>(property);
    CheckType<TProperty>(property.valueType, property.name, "CompileGetter");
    return [property](TTarget& target) { return FromAny<TProperty>(property.get(InstanceOf(target))); };
  }
  // Serialized fields read through accessors count as properties too.
  template <class TTarget, class TProperty>
  static std::function<TProperty(TTarget&)> CompileGetter(const engine::FieldInfo& property) {
    if (!property.IsSerialized() && !property.HasAddress())
      throw std::invalid_argument("Property does not have a getter");
    CheckDeclared<TTarget>(property);
    CheckType<TProperty>(property.valueType, property.name, "CompileGetter");
    return [property](TTarget& target) { return Read<TProperty>(property, InstanceOf(target)); };
  }
  template <class TTarget, class TProperty>
  static std::function<TProperty(TTarget&)> CompileGetter(std::string_view propertyName) {
    const engine::TypeInfo& type = Registered<TTarget>();
    if (const engine::PropertyInfo* property = type.FindProperty(propertyName))
      return CompileGetter<TTarget, TProperty>(*property);
    return CompileGetter<TTarget, TProperty>(FindField(type, propertyName));
  }

  // A property's setter, public or private. Throws std::invalid_argument("Property does not have
  // a setter") when it has none.
  template <class TTarget, class TProperty>
  static std::function<void(TTarget&, TProperty)> CompileSetter(const engine::PropertyInfo& property) {
    if (!property.HasSetter()) throw std::invalid_argument("Property does not have a setter");
    CheckDeclared<TTarget>(property);
    if (property.valueType != typeid(TProperty))
      throw Mismatch<TProperty>(property.valueType, property.name, "CompileSetter");
    return
        [property](TTarget& target, TProperty value) { property.set(InstanceOf(target), std::any(std::move(value))); };
  }
  template <class TTarget, class TProperty>
  static std::function<void(TTarget&, TProperty)> CompileSetter(const engine::FieldInfo& property) {
    if (!property.IsSerialized() && !property.HasAddress())
      throw std::invalid_argument("Property does not have a setter");
    CheckDeclared<TTarget>(property);
    if (property.valueType != typeid(TProperty))
      throw Mismatch<TProperty>(property.valueType, property.name, "CompileSetter");
    return [property](TTarget& target, TProperty value) { Write(property, InstanceOf(target), std::move(value)); };
  }
  template <class TTarget, class TProperty>
  static std::function<void(TTarget&, TProperty)> CompileSetter(std::string_view propertyName) {
    const engine::TypeInfo& type = Registered<TTarget>();
    if (const engine::PropertyInfo* property = type.FindProperty(propertyName))
      return CompileSetter<TTarget, TProperty>(*property);
    return CompileSetter<TTarget, TProperty>(FindField(type, propertyName));
  }

  // The registered static functions marked as extensions whose first parameter accepts `type`:
  // module by module in registration order (the engine's own skipped), type by type, function
  // by function, among the sealed, non-generic, non-nested types, as `flags` select them.
  static ExtensionMethods EnumerateExtensionMethods(const engine::TypeInfo& type,
                                                    BindingFlags flags = BindingFlags::Public | BindingFlags::Static) {
    return ExtensionMethods(ExtensionTarget::Of(type), flags);
  }
  // For any C++ type: registered types with their bases and interfaces, sequences with theirs.
  template <class T>
  static ExtensionMethods EnumerateExtensionMethods(BindingFlags flags = BindingFlags::Public | BindingFlags::Static) {
    return ExtensionMethods(ExtensionTarget::Of<T>(), flags);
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

  static std::invalid_argument NoMember(const engine::TypeInfo& type, std::string_view name) {
    return std::invalid_argument(type.name + " has no registered field '" + std::string(name) + "' (it has " +
                                 type.FieldNames() + ")");
  }
  static const engine::FieldInfo& FindField(const engine::TypeInfo& type, std::string_view name) {
    const engine::FieldInfo* field = type.FindField(name);
    if (!field) throw NoMember(type, name);
    return *field;
  }

  template <class TTarget>
  static void CheckDeclared(const engine::FieldInfo& field) {
    const engine::TypeInfo& type = Registered<TTarget>();
    for (const engine::FieldInfo* own : type.AllFields())
      if (own == &field) return;
    throw std::invalid_argument("'" + field.name + "' is not a field of " + type.name + " or its bases");
  }

  template <class TTarget>
  static void CheckDeclared(const engine::PropertyInfo& property) {
    const engine::TypeInfo& type = Registered<TTarget>();
    for (const engine::TypeInfo* t = &type; t; t = t->base)
      for (const engine::PropertyInfo& own : t->properties)
        if (&own == &property) return;
    throw std::invalid_argument("'" + property.name + "' is not a property of " + type.name + " or its bases");
  }

  template <class TValue>
  static void CheckType(std::type_index valueType, const std::string& name, const char* operation) {
    if constexpr (!std::is_same_v<TValue, engine::Json> && !std::is_same_v<TValue, std::any>) {
      if (valueType != typeid(TValue)) throw Mismatch<TValue>(valueType, name, operation);
    }
  }

  template <class TValue>
  static std::invalid_argument Mismatch(std::type_index valueType, const std::string& name, const char* operation) {
    return std::invalid_argument(std::string(operation) + ": '" + name + "' holds a value of C++ type " +
                                 valueType.name() + ", not " + engine::TypeRegistry::NameOf(typeid(TValue)));
  }

  template <class TTarget>
  static void* InstanceOf(TTarget& target) {
    if constexpr (std::is_base_of_v<engine::Object, TTarget>)
      return static_cast<engine::Object*>(&target);
    else
      return &target;
  }

  template <class TValue>
  static TValue FromAny(std::any value) {
    if constexpr (std::is_same_v<TValue, std::any>)
      return value;
    else
      return std::any_cast<TValue>(std::move(value));
  }

  template <class TValue>
  static TValue Read(const engine::FieldInfo& field, void* instance) {
    if constexpr (std::is_same_v<TValue, engine::Json>) {
      engine::WriteContext ctx;
      return field.write(instance, ctx);
    } else if constexpr (std::is_same_v<TValue, std::any>) {
      if (!field.CanGet()) throw std::invalid_argument("CompileAccessor: '" + field.name + "' cannot be copied");
      return field.get(instance);
    } else {
      if (field.HasAddress()) return *static_cast<TValue*>(field.address(instance));
      engine::WriteContext ctx;
      return engine::JsonUtility::FromJson<TValue>(field.write(instance, ctx).dump());
    }
  }

  template <class TValue>
  static void Write(const engine::FieldInfo& field, void* instance, TValue value) {
    if (field.HasAddress()) {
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
