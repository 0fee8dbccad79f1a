#pragma once
// The builders behind the registration macros of Registration.h, which are the way to register a
// type; the macros pass each registration the library it is built into.
// Registering a type again replaces fields, properties and methods of the same name.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/CallbackList.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/GenericTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace detail {

template <class T>
T* InstanceAs(void* p) {
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<T*>(static_cast<Object*>(p));
  else
    return static_cast<T*>(p);
}
template <class T>
const T* InstanceAs(const void* p) {
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<const T*>(static_cast<const Object*>(p));
  else
    return static_cast<const T*>(p);
}

void AddField(std::vector<FieldInfo>& fields, FieldInfo field);
void AddProperty(TypeInfo& info, PropertyInfo property);
void AddMethod(TypeInfo& info, MethodInfo method);

// A parameter as the registry records it: engine objects by their class.
template <class A>
struct ParameterClass {
  using type = std::remove_cvref_t<A>;
};
template <class A>
requires std::is_pointer_v<std::remove_cvref_t<A>>
struct ParameterClass<A> {
  using type = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
};
template <class U>
struct ParameterClass<Ref<U>> {
  using type = std::remove_cv_t<U>;
};
template <class U>
struct ParameterClass<const Ref<U>&> : ParameterClass<Ref<U>> {};
template <class U>
struct ParameterClass<Ref<U>&> : ParameterClass<Ref<U>> {};

template <class A>
ParameterInfo ParameterOf() {
  using P = typename ParameterClass<A>::type;
  ParameterInfo p;
  p.type = typeid(P);
  p.declared = typeid(A);
  p.openForm = OpenFormOf<P>();
  p.open = IsOpen<P>;
  p.typeName = TypeRegistry::NameOf(typeid(P));
  return p;
}

// A copy of a value for reflection, or nothing for values that cannot be copied.
template <class V>
std::function<std::any(const void*)> Getter(std::function<const V&(const void*)> at) {
  if constexpr (std::is_copy_constructible_v<V>)
    return [at = std::move(at)](const void* p) { return std::any(at(p)); };
  else
    return nullptr;
}

// A value in its data-file form, where the data files have a form for it.
template <class V>
Json WriteValue(const V& value) {
  WriteContext ctx;
  if constexpr (std::is_class_v<V> || std::is_arithmetic_v<V> || std::is_enum_v<V>)
    return FieldCodec<V>::Write(value, ctx);
  else
    return nullptr;
}

template <class A>
struct ArgumentTraits {
  using Value = std::remove_cvref_t<A>;
  static constexpr bool isObject = false;
  static constexpr CallbackArgument::Kind kind = std::is_same_v<Value, bool> ? CallbackArgument::Kind::Bool
                                                 : std::is_enum_v<Value> || std::is_integral_v<Value>
                                                     ? CallbackArgument::Kind::Int
                                                 : std::is_floating_point_v<Value>    ? CallbackArgument::Kind::Float
                                                 : std::is_same_v<Value, std::string> ? CallbackArgument::Kind::String
                                                                                      : CallbackArgument::Kind::None;
  static_assert(kind != CallbackArgument::Kind::None,
                "a callable method takes no argument, or one int, float, bool, enum, string or object reference");
  static Value From(const CallbackArgument& a) {
    if constexpr (std::is_same_v<Value, bool>)
      return a.boolValue;
    else if constexpr (std::is_enum_v<Value> || std::is_integral_v<Value>)
      return static_cast<Value>(a.intValue);
    else if constexpr (std::is_floating_point_v<Value>)
      return static_cast<Value>(a.floatValue);
    else
      return a.stringValue;
  }
};
template <class U>
struct ArgumentTraits<Ref<U>> {
  using Target = U;
  static constexpr bool isObject = true;
  static constexpr CallbackArgument::Kind kind = CallbackArgument::Kind::Object;
  static Ref<U> From(const CallbackArgument& a) { return Ref<U>(dynamic_cast<U*>(a.objectValue.get())); }
};
template <class U>
struct ArgumentTraits<const Ref<U>&> : ArgumentTraits<Ref<U>> {};
template <class U>
requires std::is_base_of_v<Object, U>
struct ArgumentTraits<U*> {
  using Target = U;
  static constexpr bool isObject = true;
  static constexpr CallbackArgument::Kind kind = CallbackArgument::Kind::Object;
  static U* From(const CallbackArgument& a) { return dynamic_cast<U*>(a.objectValue.get()); }
};

template <class M>
struct MethodTraits;
template <class R, class C>
struct MethodTraits<R (C::*)()> {
  using Class = C;
  static constexpr bool hasArgument = false;
};
template <class R, class C>
struct MethodTraits<R (C::*)() const> : MethodTraits<R (C::*)()> {};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A)> {
  using Class = C;
  using Argument = A;
  static constexpr bool hasArgument = true;
};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A) const> : MethodTraits<R (C::*)(A)> {};

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeInfo& info, std::string_view module) : info_(&info), module_(&TypeRegistry::Module(module)) {}

  // A serialized field, under `dataName` in the data files when one is given.
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member, MemberVisibility visibility = MemberVisibility::Public,
                     std::string dataName = {}) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
    static_assert(!std::is_member_function_pointer_v<M C::*>, "use ACCESSOR for getter/setter pairs");
    FieldInfo f;
    f.name = dataName.empty() ? std::move(name) : std::move(dataName);
    f.valueType = typeid(M);
    f.visibility = visibility;
    f.read = [member](void* p, const Json& j, ReadContext& ctx) {
      FieldCodec<M>::Read(j, detail::InstanceAs<T>(p)->*member, ctx);
    };
    f.write = [member](const void* p, WriteContext& ctx) {
      return FieldCodec<M>::Write(detail::InstanceAs<T>(p)->*member, ctx);
    };
    f.copy = [member](const void* from, void* to, CopyContext& ctx) {
      FieldCodec<M>::Copy(detail::InstanceAs<T>(from)->*member, detail::InstanceAs<T>(to)->*member, ctx);
    };
    f.address = [member](void* p) -> void* { return &(detail::InstanceAs<T>(p)->*member); };
    f.get = detail::Getter<M>(
        [member](const void* p) -> const M& { return detail::InstanceAs<T>(p)->*member; });
    detail::AddField(info_->fields, std::move(f));
    return *this;
  }

  // A serialized field read and written through member functions (for private engine state).
  template <class G, class S>
  TypeBuilder& AccessorField(std::string name, G getter, S setter,
                             MemberVisibility visibility = MemberVisibility::Public) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.valueType = typeid(V);
    f.visibility = visibility;
    f.read = [getter, setter](void* p, const Json& j, ReadContext& ctx) {
      T* t = detail::InstanceAs<T>(p);
      V v = std::invoke(getter, *t);
      FieldCodec<V>::Read(j, v, ctx);
      std::invoke(setter, *t, v);
    };
    f.write = [getter](const void* p, WriteContext& ctx) {
      return FieldCodec<V>::Write(std::invoke(getter, *detail::InstanceAs<T>(p)), ctx);
    };
    f.copy = [getter, setter](const void* from, void* to, CopyContext& ctx) {
      T* t = detail::InstanceAs<T>(to);
      V v = std::invoke(getter, *t);
      FieldCodec<V>::Copy(std::invoke(getter, *detail::InstanceAs<T>(from)), v, ctx);
      std::invoke(setter, *t, v);
    };
    if constexpr (std::is_copy_constructible_v<V>)
      f.get = [getter](const void* p) { return std::any(V(std::invoke(getter, *detail::InstanceAs<T>(p)))); };
    detail::AddField(info_->fields, std::move(f));
    return *this;
  }

  // A property for reflection, never serialized: a getter, a setter or both (nullptr for none).
  template <class G, class S = std::nullptr_t>
  TypeBuilder& Property(std::string name, G getter, S setter = nullptr,
                        MemberVisibility visibility = MemberVisibility::Public) {
    PropertyInfo p;
    p.name = std::move(name);
    p.visibility = visibility;
    if constexpr (!std::is_null_pointer_v<G>) {
      using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
      p.valueType = typeid(V);
      auto read = [getter](const void* o) -> V {
        return std::invoke(getter, *const_cast<T*>(detail::InstanceAs<T>(o)));
      };
      if constexpr (std::is_copy_constructible_v<V>) p.get = [read](const void* o) { return std::any(read(o)); };
      p.write = [read](const void* o) { return detail::WriteValue<V>(read(o)); };
    }
    if constexpr (!std::is_null_pointer_v<S>) {
      using A = typename detail::MethodTraits<S>::Argument;
      using V = std::remove_cvref_t<A>;
      if constexpr (std::is_null_pointer_v<G>) p.valueType = typeid(V);
      p.set = [setter](void* o, std::any value) {
        std::invoke(setter, *detail::InstanceAs<T>(o), std::any_cast<V>(std::move(value)));
      };
    }
    detail::AddProperty(*info_, std::move(p));
    return *this;
  }

  // A static data member, for reflection; never serialized.
  template <class M>
  TypeBuilder& StaticField(std::string name, M* member, MemberVisibility visibility = MemberVisibility::Public,
                           std::string dataName = {}) {
    FieldInfo f;
    f.name = dataName.empty() ? std::move(name) : std::move(dataName);
    f.valueType = typeid(M);
    f.visibility = visibility;
    f.isStatic = true;
    f.address = [member](void*) -> void* { return member; };
    f.get = detail::Getter<M>([member](const void*) -> const M& { return *member; });
    detail::AddField(info_->staticFields, std::move(f));
    return *this;
  }

  // A method that callback lists may call by name: no argument, or one int/float/bool/enum/
  // string/object reference.
  template <class M>
  TypeBuilder& Method(std::string name, M method, std::string dataName = {}) {
    static_assert(std::is_base_of_v<Object, T>, "methods belong to engine object types");
    using Traits = detail::MethodTraits<M>;
    static_assert(std::is_base_of_v<typename Traits::Class, T>);
    MethodInfo m;
    m.name = dataName.empty() ? std::move(name) : std::move(dataName);
    m.module = module_;
    if constexpr (Traits::hasArgument) {
      using Arg = detail::ArgumentTraits<typename Traits::Argument>;
      m.argument = Arg::kind;
      m.parameters.push_back(detail::ParameterOf<typename Traits::Argument>());
      if constexpr (Arg::isObject) {
        m.acceptsObject = [](const Object* o) { return dynamic_cast<const typename Arg::Target*>(o) != nullptr; };
        m.objectTypeName = TypeRegistry::NameOf(typeid(typename Arg::Target));
      } else if constexpr (std::is_enum_v<typename Arg::Value>) {
        m.enumType = &typeid(typename Arg::Value);
      }
      m.invoke = [method](Object& target, const CallbackArgument& a) {
        std::invoke(method, Target(target), Arg::From(a));
      };
    } else {
      m.invoke = [method](Object& target, const CallbackArgument&) { std::invoke(method, Target(target)); };
    }
    detail::AddMethod(*info_, std::move(m));
    return *this;
  }
  // One overload of an overloaded method, picked by its signature: MethodOf<void(int)>.
  template <class Signature>
  TypeBuilder& MethodOf(std::string name, Signature T::*method, std::string dataName = {}) {
    return Method(std::move(name), method, std::move(dataName));
  }

  // A static function, for reflection. An extension is offered in subject-first style on its
  // first parameter (see ReflectionHelper::EnumerateExtensionMethods).
  template <class R, class... A>
  TypeBuilder& Function(std::string name, R (*function)(A...), bool extension,
                        MemberVisibility visibility = MemberVisibility::Public) {
    (void)function;
    MethodInfo m;
    m.name = std::move(name);
    m.isStatic = true;
    m.isExtension = extension;
    m.visibility = visibility;
    m.module = module_;
    (m.parameters.push_back(detail::ParameterOf<A>()), ...);
    detail::AddMethod(*info_, std::move(m));
    return *this;
  }

  // Lets type tests on freed objects answer for an interface the type implements.
  template <class I>
  TypeBuilder& Implements() {
    info_->interfaces.emplace_back(typeid(I));
    return *this;
  }
  // Never created from data (a base type).
  TypeBuilder& Abstract() {
    info_->abstract = true;
    return *this;
  }
  // A data name other than the class name (templates, nested classes).
  TypeBuilder& Named(std::string name) {
    TypeRegistry::SetName(*info_, std::move(name));
    return *this;
  }
  // Declared inside another class.
  TypeBuilder& Nested() {
    info_->nested = true;
    return *this;
  }

  TypeInfo& info() const { return *info_; }

 private:
  static T& Target(Object& target) {
    T* t = dynamic_cast<T*>(&target);
    if (!t)
      throw std::logic_error("callback target '" + target.name() + "' is not a " + TypeRegistry::NameOf(typeid(T)));
    return *t;
  }
  TypeInfo* info_;
  ModuleInfo* module_;
};

template <class E>
class EnumBuilder {
 public:
  EnumBuilder(TypeInfo& info, std::string_view) : info_(&info) {}
  EnumBuilder& Named(std::string name) {
    TypeRegistry::SetName(*info_, std::move(name));
    return *this;
  }
  EnumBuilder& Nested() {
    info_->nested = true;
    return *this;
  }
  EnumBuilder& Value(std::string name, E value) {
    for (auto& m : info_->enumMembers)
      if (m.name == name) {
        m.value = static_cast<int64_t>(value);
        return *this;
      }
    info_->enumMembers.push_back({std::move(name), static_cast<int64_t>(value)});
    return *this;
  }

 private:
  TypeInfo* info_;
};

namespace detail {
inline void NameType(TypeInfo& info, std::string name, std::string_view module) {
  TypeRegistry::SetName(info, std::move(name));
  TypeRegistry::SetModule(info, module);
}
}  // namespace detail

// An engine object type (component or asset) with its base; Base is void only for Object.
template <class T, class Base>
TypeBuilder<T> Register(std::string name, std::string_view module) {
  static_assert(std::is_base_of_v<Object, T>, "Register is for engine object types; use RegisterStruct");
  static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base class of T");
  TypeInfo& info = TypeRegistry::Entry(typeid(T));
  detail::NameType(info, std::move(name), module);
  info.kind = TypeKind::Object;
  info.openForm = OpenFormOf<T>();
  info.sealed = std::is_final_v<T>;
  if constexpr (!std::is_void_v<Base>) info.base = &TypeRegistry::Entry(typeid(Base));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.factory = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
  } else {
    info.abstract = true;
  }
  return TypeBuilder<T>(info, module);
}

template <class T>
TypeBuilder<T> RegisterStruct(std::string name, std::string_view module) {
  static_assert(!std::is_base_of_v<Object, T>, "engine objects are registered with Register<T, Base>");
  static_assert(std::is_default_constructible_v<T>, "a serializable struct needs a default constructor");
  TypeInfo& info = TypeRegistry::Entry(typeid(T));
  detail::NameType(info, std::move(name), module);
  info.kind = TypeKind::Struct;
  info.openForm = OpenFormOf<T>();
  info.sealed = std::is_final_v<T>;
  return TypeBuilder<T>(info, module);
}

template <class E>
EnumBuilder<E> RegisterEnum(std::string name, std::string_view module) {
  static_assert(std::is_enum_v<E>);
  TypeInfo& info = TypeRegistry::Entry(typeid(E));
  detail::NameType(info, std::move(name), module);
  info.kind = TypeKind::Enum;
  info.sealed = true;
  return EnumBuilder<E>(info, module);
}

// A class of static functions and fields, for reflection only.
template <class C>
TypeBuilder<C> RegisterStaticClass(std::string name, std::string_view module) {
  TypeInfo& info = TypeRegistry::Entry(typeid(C));
  detail::NameType(info, std::move(name), module);
  info.kind = TypeKind::StaticClass;
  info.openForm = OpenFormOf<C>();
  info.sealed = true;
  return TypeBuilder<C>(info, module);
}

}  // namespace engine
